#pragma once

#include "LauncherFeature/Views/Forms/LauncherFormFieldValue.hpp"
#include "LauncherFeature/Views/Forms/LauncherFormOptionValue.hpp"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// What one form row draws of its field and value, and the values its controls
// write back. The row passes its field and value; the form calls `valueEdited`
// for every change.
class LauncherCommandFormFieldRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrovane::LauncherFormFieldValue field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString control READ control NOTIFY fieldChanged)
    Q_PROPERTY(bool bindsFocus READ bindsFocus NOTIFY fieldChanged)
    Q_PROPERTY(bool submitsOnReturn READ submitsOnReturn NOTIFY fieldChanged)
    Q_PROPERTY(QString checkboxLabel READ checkboxLabel NOTIFY fieldChanged)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY fieldChanged)
    // What the field's info mark says; empty for no mark.
    Q_PROPERTY(QString hint READ hint NOTIFY fieldChanged)
    Q_PROPERTY(QList<kestrovane::LauncherFormOptionValue> menuOptions READ menuOptions NOTIFY fieldChanged)
    Q_PROPERTY(bool showsTextAreaPlaceholder READ showsTextAreaPlaceholder NOTIFY valueChanged)
    Q_PROPERTY(bool isCheckboxOn READ isCheckboxOn NOTIFY valueChanged)
    Q_PROPERTY(kestrovane::LauncherFormOptionValue selectedOption READ selectedOption NOTIFY valueChanged)
    // The selected option's position in `menuOptions`; 0 without options.
    Q_PROPERTY(int selectedOptionIndex READ selectedOptionIndex NOTIFY valueChanged)
    Q_PROPERTY(QStringList selectedTags READ selectedTags NOTIFY valueChanged)
    // Whether each of `menuOptions`, in their order, is a chosen tag.
    Q_PROPERTY(QList<bool> chosenTagFlags READ chosenTagFlags NOTIFY valueChanged)
    Q_PROPERTY(QString tagsSummaryText READ tagsSummaryText NOTIFY valueChanged)
    Q_PROPERTY(QString fileNamesText READ fileNamesText NOTIFY valueChanged)
    Q_PROPERTY(bool offersClearFiles READ offersClearFiles NOTIFY valueChanged)
    // What the row says of an input it could not take (a file path that is not UTF-8,
    // a typed date it cannot read); empty when it took the last one.
    Q_PROPERTY(QString refusedInputMessage READ refusedInputMessage NOTIFY refusedInputMessageChanged)
    Q_PROPERTY(bool hasDate READ hasDate NOTIFY valueChanged)
    Q_PROPERTY(QDateTime selectedDate READ selectedDate NOTIFY valueChanged)
    // The chosen date as the date field shows it and reads it back: "2026-03-04", with
    // " 18:30" for a date and time, in the user's zone; empty without a date.
    Q_PROPERTY(QString dateText READ dateText NOTIFY valueChanged)
    Q_PROPERTY(QString datePlaceholder READ datePlaceholder NOTIFY fieldChanged)

public:
    explicit LauncherCommandFormFieldRowModel(QObject* parent = nullptr);

    [[nodiscard]] LauncherFormFieldValue field() const { return field_; }
    void setField(const LauncherFormFieldValue& field);
    [[nodiscard]] QString value() const { return value_; }
    void setValue(const QString& value);

    // "text" (a dropdown without options included), "secureText", "textArea",
    // "dropdown", "checkbox", "date", "dateTime", "tags", "files", "description" or
    // "separator".
    [[nodiscard]] QString control() const;
    [[nodiscard]] bool bindsFocus() const;
    [[nodiscard]] bool submitsOnReturn() const;
    [[nodiscard]] QString checkboxLabel() const;
    // Empty when the row shows no error line.
    [[nodiscard]] QString errorLine() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QList<LauncherFormOptionValue> menuOptions() const;
    [[nodiscard]] bool showsTextAreaPlaceholder() const;
    [[nodiscard]] bool isCheckboxOn() const;
    // Empty (no title, no symbol) without options.
    [[nodiscard]] LauncherFormOptionValue selectedOption() const;
    [[nodiscard]] int selectedOptionIndex() const;
    [[nodiscard]] QStringList selectedTags() const;
    [[nodiscard]] QList<bool> chosenTagFlags() const;
    [[nodiscard]] QString tagsSummaryText() const;
    [[nodiscard]] QString fileNamesText() const;
    [[nodiscard]] bool offersClearFiles() const;
    [[nodiscard]] QString refusedInputMessage() const { return refusedInputMessage_; }
    [[nodiscard]] bool hasDate() const;
    // The value's instant in the user's zone; now for an unreadable one.
    [[nodiscard]] QDateTime selectedDate() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QString datePlaceholder() const;

    // The controls' edits: each reports the whole new value through `valueEdited`,
    // unless it cannot be written (the value then stays as it was).
    // True when the form keeps the text: a longer one than it stores is refused.
    Q_INVOKABLE bool editText(const QString& text);
    Q_INVOKABLE void chooseOption(const QString& optionValue);
    Q_INVOKABLE void setCheckboxOn(bool isOn);
    Q_INVOKABLE void toggleTag(const QString& optionValue, bool isOn);
    Q_INVOKABLE void chooseFiles(const QList<QUrl>& files);
    Q_INVOKABLE void clearFiles();
    Q_INVOKABLE void chooseNow();
    // The chosen day at the chosen hour and minute in the user's zone.
    Q_INVOKABLE void chooseDate(QDate day, int hour, int minute);
    Q_INVOKABLE void clearDate();
    // The date field's text as it is typed: kept once it reads as a whole date,
    // else left until the field is left.
    Q_INVOKABLE void typeDate(const QString& text);
    // The date field left with `text`, as `dateText` shows one: empty text clears
    // the date, and a text that is no date leaves the value and says how to type one.
    Q_INVOKABLE void enterDate(const QString& text);
    // A closed dropdown's keys: the arrows step through the options, a letter picks
    // the next option whose title starts with it. True when the key chose.
    Q_INVOKABLE bool stepOption(int step);
    Q_INVOKABLE bool typeOption(const QString& typed);
    // An open list's letters: the position of the next option after `index` whose
    // title starts with `typed`; `index` when none does.
    [[nodiscard]] Q_INVOKABLE int optionIndexTyped(int index, const QString& typed) const;

    // Where a control at `field` opens its options' list `listHeight` high inside
    // `room`, the part of the form it may cover (both in the control's coordinates).
    [[nodiscard]] Q_INVOKABLE static QRectF optionsPopupFrame(const QRectF& field, const QRectF& room,
                                                              double listHeight);

    // Where a text control's caret goes when the field's value changes under it.
    [[nodiscard]] Q_INVOKABLE static int caretAfterReplacement(const QString& text, int caret,
                                                               const QString& replacement);

Q_SIGNALS:
    void fieldChanged();
    void valueChanged();
    void refusedInputMessageChanged();
    void valueEdited(const QString& value);

private:
    void report(const std::string& value);
    void setRefusedInputMessage(const QString& message);

    LauncherFormFieldValue field_;
    QString value_;
    QString refusedInputMessage_;
};

} // namespace kestrovane
