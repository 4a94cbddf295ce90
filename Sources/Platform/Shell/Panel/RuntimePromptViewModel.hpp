#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "StoreFeature/Runtimes/RuntimePromptClient.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace kestrovane {

// What the prompt view binds to: one question, and the answers it hands back.
// Each answer ends the prompt once; later ones are ignored.
class RuntimePromptViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The prompt's model is made by its client.")
    // "text", "secureText", "choice", "checkbox", "date", "tags", "file" or "confirmation".
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(bool warning READ warning NOTIFY changed)
    Q_PROPERTY(QString messageText READ messageText NOTIFY changed)
    Q_PROPERTY(QString informativeText READ informativeText NOTIFY changed)
    Q_PROPERTY(QString primaryButtonTitle READ primaryButtonTitle NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    // The text, date ("YYYY-MM-DD") or tags (", " between them) the control starts with.
    Q_PROPERTY(QString initialText READ initialText NOTIFY changed)
    Q_PROPERTY(QStringList optionTitles READ optionTitles NOTIFY changed)
    Q_PROPERTY(int selectedOption READ selectedOption NOTIFY changed)
    Q_PROPERTY(QString checkboxTitle READ checkboxTitle NOTIFY changed)
    Q_PROPERTY(bool checked READ checked NOTIFY changed)

public:
    using Answer = OnceCallable<void(std::optional<std::string> answer)>;

    explicit RuntimePromptViewModel(QObject* parent = nullptr) : QObject(parent) {}

    void present(RuntimePrompt prompt, Answer answer);

    [[nodiscard]] QString kind() const;
    [[nodiscard]] bool warning() const { return prompt_.style == RuntimePrompt::Style::warning; }
    [[nodiscard]] QString messageText() const { return QString::fromStdString(prompt_.messageText); }
    [[nodiscard]] QString informativeText() const { return QString::fromStdString(prompt_.informativeText); }
    [[nodiscard]] QString primaryButtonTitle() const { return QString::fromStdString(prompt_.primaryButtonTitle); }
    [[nodiscard]] QString placeholder() const { return QString::fromStdString(prompt_.placeholder); }
    [[nodiscard]] QString initialText() const;
    [[nodiscard]] QStringList optionTitles() const;
    [[nodiscard]] int selectedOption() const { return static_cast<int>(prompt_.selectedOption); }
    [[nodiscard]] QString checkboxTitle() const { return QString::fromStdString(prompt_.checkboxTitle); }
    [[nodiscard]] bool checked() const { return prompt_.checked; }

    // The primary button with the control's value: text and tags as typed, the
    // chosen option's index, the check box's state, a "YYYY-MM-DD" date. False,
    // leaving the prompt up, for a date that does not exist.
    Q_INVOKABLE void submitText(const QString& text);
    Q_INVOKABLE void submitOption(int index);
    Q_INVOKABLE void submitChecked(bool checked);
    Q_INVOKABLE bool submitDate(const QString& date);
    Q_INVOKABLE void submitFile(const QUrl& file);
    Q_INVOKABLE void submitConfirmation();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();

private:
    void finish(std::optional<std::string> answer);

    RuntimePrompt prompt_;
    Answer answer_;
};

} // namespace kestrovane
