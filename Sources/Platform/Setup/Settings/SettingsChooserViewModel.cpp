/*
 * Holds the chooser request on show and turns what the view submits into one answer. A request
 * arrives with its callback through present(); the view then reads the request's texts, asks how
 * the typed path splits into folder and name, and ends by submitting or cancelling, which all lead
 * to finish(). A typed folder that cannot be taken sets the problem text instead and leaves the
 * request open.
 */
#include "Platform/Setup/Settings/SettingsChooserViewModel.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"
#include "Platform/Setup/Settings/FolderPathField.hpp"
#include "Platform/Setup/Settings/SettingsChoiceValues.hpp"

#include <QFile>
#include <QUrl>

#include <algorithm>

namespace kestrovane {

namespace {

// Paths cross from Qt's text to the file system's bytes here, and decodeName takes them back.
std::string bytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

} // namespace

void SettingsChooserViewModel::present(SettingsChooserRequest request, Answer answer) {
    request_ = std::move(request);
    answer_ = std::move(answer);
    // Cleared first, so that a refusal from the previous request does not show under the new one.
    setProblem({});
    Q_EMIT changed();
}

QString SettingsChooserViewModel::startPath() const {
    auto home = PathResolver::homeDirectory();
    if (!home.ends_with('/')) {
        home += '/';
    }
    return QFile::decodeName(QByteArray::fromStdString(home));
}

QString SettingsChooserViewModel::listedFolder(const QString& text) const {
    const auto folder = FolderPathField::listing(bytes(text)).folder;
    return folder.empty() ? QString()
                          : QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(folder))).toString();
}

QString SettingsChooserViewModel::typedName(const QString& text) const {
    return QFile::decodeName(QByteArray::fromStdString(FolderPathField::listing(bytes(text)).typedName));
}

QString SettingsChooserViewModel::entering(const QString& text, const QString& name) const {
    return QFile::decodeName(
        QByteArray::fromStdString(FolderPathField::entering(FolderPathField::listing(bytes(text)), bytes(name))));
}

void SettingsChooserViewModel::submitTypedFolder(const QString& text) {
    if (auto folder = FolderPathField::chosenFolder(bytes(text))) {
        finish(std::move(*folder));
    } else {
        setProblem(QStringLiteral("There is no folder at “%1”.").arg(text));
    }
}

void SettingsChooserViewModel::clearProblem() {
    setProblem({});
}

void SettingsChooserViewModel::setProblem(QString problem) {
    // Clearing an already empty problem, as present() often does, emits nothing.
    if (problem != problem_) {
        problem_ = std::move(problem);
        Q_EMIT problemChanged();
    }
}

QStringList SettingsChooserViewModel::applicationNames() const {
    QStringList names;
    for (const auto& name : request_.applicationNames) {
        names.append(QString::fromStdString(name));
    }
    return names;
}

void SettingsChooserViewModel::submitApplications(const QVariantList& rows) {
    std::vector<std::size_t> picked;
    for (const auto& row : rows) {
        const auto index = row.toInt();
        // With four names, rows 3, 1, 3 and 9 keep 3, 1, 3, which the sort and unique below make
        // 1, 3.
        if (index >= 0 && static_cast<std::size_t>(index) < request_.applicationNames.size()) {
            picked.push_back(static_cast<std::size_t>(index));
        }
    }
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    // The list is sorted by now, so a single choice keeps the lowest row: 1, 3 becomes 1.
    if (!request_.allowsMultiple && picked.size() > 1) {
        picked.resize(1);
    }
    finish(std::move(picked));
}

void SettingsChooserViewModel::cancel() {
    finish(std::monostate{});
}

void SettingsChooserViewModel::finish(SettingsChooserAnswer answer) {
    if (answer_) {
        answer_(std::move(answer));
    }
}

} // namespace kestrovane
