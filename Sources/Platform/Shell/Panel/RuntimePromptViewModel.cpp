/*
 * Turns one runtime prompt into values a QML view can show, and what the user enters into the
 * optional string the asker receives. present() stores the question with its callback and signals
 * the bindings; the submit methods and cancel() convert their input and pass it to finish(), which
 * calls back. An empty optional means no answer, while an empty string is a real one.
 */
#include "Platform/Shell/Panel/RuntimePromptViewModel.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"

#include <QDate>
#include <QFile>

#include <chrono>
#include <utility>

namespace kestrovane {

void RuntimePromptViewModel::present(RuntimePrompt prompt, Answer answer) {
    prompt_ = std::move(prompt);
    answer_ = std::move(answer);
    // Signalled after both members are set, so bindings that read again see the new question and
    // an answer given at once reaches its own callback.
    Q_EMIT changed();
}

QString RuntimePromptViewModel::kind() const {
    switch (prompt_.kind) {
    case RuntimePrompt::Kind::text:
        return QStringLiteral("text");
    case RuntimePrompt::Kind::secureText:
        return QStringLiteral("secureText");
    case RuntimePrompt::Kind::choice:
        return QStringLiteral("choice");
    case RuntimePrompt::Kind::checkbox:
        return QStringLiteral("checkbox");
    case RuntimePrompt::Kind::date:
        return QStringLiteral("date");
    case RuntimePrompt::Kind::tags:
        return QStringLiteral("tags");
    case RuntimePrompt::Kind::fileOrFolder:
        return QStringLiteral("file");
    case RuntimePrompt::Kind::confirmation:
        return QStringLiteral("confirmation");
    }
    return QStringLiteral("text");
}

QString RuntimePromptViewModel::initialText() const {
    if (prompt_.kind == RuntimePrompt::Kind::date) {
        const auto date = prompt_.initialDate.value_or(
            std::chrono::time_point_cast<WallTime::duration>(std::chrono::system_clock::now()));
        // An ISO 8601 time starts with YYYY-MM-DD, which is ten characters; the time of day is cut
        // off.
        return QString::fromStdString(iso8601String(date).substr(0, 10));
    }
    if (prompt_.kind == RuntimePrompt::Kind::tags) {
        QStringList tokens;
        for (const auto& token : prompt_.initialTokens) {
            tokens.append(QString::fromStdString(token));
        }
        // Tokens "a" and "b" become "a, b". submitText() hands the edited line back unsplit.
        return tokens.join(QStringLiteral(", "));
    }
    return QString::fromStdString(prompt_.initialText);
}

QStringList RuntimePromptViewModel::optionTitles() const {
    QStringList titles;
    for (const auto& option : prompt_.options) {
        titles.append(QString::fromStdString(option.title));
    }
    return titles;
}

void RuntimePromptViewModel::submitText(const QString& text) {
    finish(text.toStdString());
}

void RuntimePromptViewModel::submitOption(int index) {
    // With three options, 0 to 2 answer with the option's value, not its title; -1 or 3 ends the
    // prompt as cancel() does.
    if (index < 0 || static_cast<std::size_t>(index) >= prompt_.options.size()) {
        finish(std::nullopt);
        return;
    }
    finish(prompt_.options[static_cast<std::size_t>(index)].value);
}

void RuntimePromptViewModel::submitChecked(bool checked) {
    finish(checked ? "true" : "false");
}

bool RuntimePromptViewModel::submitDate(const QString& date) {
    const auto day = QDate::fromString(date.trimmed(), Qt::ISODate);
    // A valid day is answered as midnight UTC, a full time rather than the bare day typed.
    const auto answer =
        day.isValid() ? dateFromIso8601(day.toString(Qt::ISODate).toStdString() + "T00:00:00Z") : std::nullopt;
    // Returns before finish(), so the callback stays in place and the user can correct the date.
    if (!answer) {
        return false;
    }
    finish(iso8601String(*answer));
    return true;
}

void RuntimePromptViewModel::submitFile(const QUrl& file) {
    // encodeName() gives the path in the file system's own encoding; a URL that is not a local
    // file counts as no answer.
    finish(file.isLocalFile() ? std::optional(QFile::encodeName(file.toLocalFile()).toStdString()) : std::nullopt);
}

void RuntimePromptViewModel::submitConfirmation() {
    // The empty string tells a confirmation from cancel(), which sends no value.
    finish(std::string());
}

void RuntimePromptViewModel::cancel() {
    finish(std::nullopt);
}

void RuntimePromptViewModel::finish(std::optional<std::string> answer) {
    // The member is emptied before the reply runs, so a repeated answer finds nothing to call and
    // a reply that presents another prompt keeps its new callback.
    if (auto reply = std::exchange(answer_, nullptr)) {
        reply(std::move(answer));
    }
}

} // namespace kestrovane
