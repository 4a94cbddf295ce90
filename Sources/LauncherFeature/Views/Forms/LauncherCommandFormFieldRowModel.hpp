#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// What one form row draws of its field and value, and the values its controls
// write back. The row passes `field` (id, title, kind, placeholder, options,
// error) and the value; the form calls `valueEdited` for every change.
class LauncherCommandFormFieldRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString control READ control NOTIFY fieldChanged)
    Q_PROPERTY(bool bindsFocus READ bindsFocus NOTIFY fieldChanged)
    Q_PROPERTY(bool submitsOnReturn READ submitsOnReturn NOTIFY fieldChanged)
    Q_PROPERTY(QString checkboxLabel READ checkboxLabel NOTIFY fieldChanged)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY fieldChanged)
    Q_PROPERTY(QVariantList menuOptions READ menuOptions NOTIFY fieldChanged)
    Q_PROPERTY(bool showsTextAreaPlaceholder READ showsTextAreaPlaceholder NOTIFY valueChanged)
    Q_PROPERTY(bool isCheckboxOn READ isCheckboxOn NOTIFY valueChanged)
    Q_PROPERTY(QVariantMap selectedOption READ selectedOption NOTIFY valueChanged)
    Q_PROPERTY(QStringList selectedTags READ selectedTags NOTIFY valueChanged)
    Q_PROPERTY(QString tagsSummaryText READ tagsSummaryText NOTIFY valueChanged)
    Q_PROPERTY(QString fileNamesText READ fileNamesText NOTIFY valueChanged)
    Q_PROPERTY(bool offersClearFiles READ offersClearFiles NOTIFY valueChanged)
    Q_PROPERTY(QString unusableFileMessage READ unusableFileMessage NOTIFY unusableFileMessageChanged)
    Q_PROPERTY(bool hasDate READ hasDate NOTIFY valueChanged)
    Q_PROPERTY(QDateTime selectedDate READ selectedDate NOTIFY valueChanged)

public:
    explicit LauncherCommandFormFieldRowModel(QObject* parent = nullptr);

    [[nodiscard]] QVariantMap field() const { return field_; }
    void setField(const QVariantMap& field);
    [[nodiscard]] QString value() const { return value_; }
    void setValue(const QString& value);

    // "text" (a dropdown without options included), "secureText", "textArea",
    // "dropdown", "checkbox", "date", "dateTime", "tags" or "files".
    [[nodiscard]] QString control() const;
    [[nodiscard]] bool bindsFocus() const;
    [[nodiscard]] bool submitsOnReturn() const;
    [[nodiscard]] QString checkboxLabel() const;
    // Empty when the row shows no error line.
    [[nodiscard]] QString errorLine() const;
    // Each option as {title, value, symbol}.
    [[nodiscard]] QVariantList menuOptions() const;
    [[nodiscard]] bool showsTextAreaPlaceholder() const;
    [[nodiscard]] bool isCheckboxOn() const;
    // {title, value, symbol}; empty without options.
    [[nodiscard]] QVariantMap selectedOption() const;
    [[nodiscard]] QStringList selectedTags() const;
    [[nodiscard]] QString tagsSummaryText() const;
    [[nodiscard]] QString fileNamesText() const;
    [[nodiscard]] bool offersClearFiles() const;
    [[nodiscard]] QString unusableFileMessage() const { return unusableFileMessage_; }
    [[nodiscard]] bool hasDate() const;
    // The value's instant in the user's zone; now for an unreadable one.
    [[nodiscard]] QDateTime selectedDate() const;

    // The controls' edits: each reports the whole new value through `valueEdited`,
    // unless it cannot be written (the value then stays as it was).
    Q_INVOKABLE void editText(const QString& text);
    Q_INVOKABLE void chooseOption(const QString& optionValue);
    Q_INVOKABLE void setCheckboxOn(bool isOn);
    Q_INVOKABLE void toggleTag(const QString& optionValue, bool isOn);
    Q_INVOKABLE void chooseFiles(const QList<QUrl>& files);
    Q_INVOKABLE void clearFiles();
    Q_INVOKABLE void chooseNow();
    // The chosen day at the chosen hour and minute in the user's zone.
    Q_INVOKABLE void chooseDate(QDate day, int hour, int minute);
    Q_INVOKABLE void clearDate();

Q_SIGNALS:
    void fieldChanged();
    void valueChanged();
    void unusableFileMessageChanged();
    void valueEdited(const QString& value);

private:
    void report(const std::string& value);
    void setUnusableFileMessage(const QString& message);

    QVariantMap field_;
    QString value_;
    QString unusableFileMessage_;
};

} // namespace kestrovane
