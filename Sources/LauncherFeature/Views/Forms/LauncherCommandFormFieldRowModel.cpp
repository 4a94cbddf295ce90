/*
 * Sits between one form row's controls and the form: it derives what the controls draw from a
 * field and its value string, and turns each control's edit back into such a string. The getters
 * keep no results; they work everything out again from `field_` and `value_`, so the change
 * signals must cover all they read. Edits run the other way through `report`, which only emits
 * `valueEdited`. The value shown changes when the owner answers with `setValue`, and edits that
 * build on the current value, such as toggling a tag, need that answer before the next one.
 */
#include "LauncherFeature/Views/Forms/LauncherCommandFormFieldRowModel.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"
#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"
#include "LauncherFeature/Forms/LauncherFormCaret.hpp"
#include "LauncherFeature/Forms/LauncherFormOptionKeys.hpp"
#include "LauncherFeature/Forms/LauncherFormPopupPlacement.hpp"
#include "LauncherFeature/Forms/LauncherFormValueCodec.hpp"
#include "LauncherFeature/Interaction/LauncherFormInteractionModel.hpp"

#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <optional>

namespace kestrovane {

namespace Fields = LauncherCommandFormFields;
namespace Codec = LauncherFormValueCodec;

namespace {

LauncherFormOptionValue optionValue(const CommandFormOption& option) {
    return {.title = QString::fromStdString(option.title),
            .value = QString::fromStdString(option.value),
            .symbol = QString::fromStdString(Fields::optionSymbol(option))};
}

// How the date field shows a date, in the user's zone, and reads one typed.
QString dateFormat(CommandFormFieldKind kind) {
    return kind == CommandFormFieldKind::dateTime ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd");
}

// A typed date in the user's zone: a day alone is taken at noon, so that it stays
// that day in every zone; a date and time also reads with a "T" between them.
std::optional<QDateTime> typedDate(const QString& typed, CommandFormFieldKind kind) {
    // The day alone is tried first for both kinds, so "2026-03-04" in a date and time field gives
    // 12:00 that day, while "2026-03-04 18:30" in a date field gives nothing.
    const auto zone = QTimeZone::systemTimeZone();
    const auto day = QDate::fromString(typed, QStringLiteral("yyyy-MM-dd"));
    if (day.isValid()) {
        return QDateTime(day, QTime(12, 0), zone);
    }
    if (kind != CommandFormFieldKind::dateTime) {
        return std::nullopt;
    }
    // `replace` changes the string it is called on, hence the copy. "2026-03-04T18:30" becomes
    // "2026-03-04 18:30" and then fits the one format.
    auto withTime = QDateTime::fromString(QString(typed).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                          QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!withTime.isValid()) {
        return std::nullopt;
    }
    // Keeps the clock reading and only attaches the zone: 18:30 stays 18:30.
    withTime.setTimeZone(zone);
    return withTime;
}

// The path's own bytes: a file name need not be UTF-8, and its URL keeps every
// byte percent-encoded.
std::string localPathBytes(const QUrl& file) {
    // The fully encoded path is plain ASCII, so `toLatin1` loses nothing. Decoding then gives raw
    // bytes: "%20" becomes a space and "%FF" the single byte 0xFF, with no pass through UTF-16
    // that would replace it.
    return QByteArray::fromPercentEncoding(file.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

} // namespace

LauncherCommandFormFieldRowModel::LauncherCommandFormFieldRowModel(QObject* parent) : QObject(parent) {}

void LauncherCommandFormFieldRowModel::setField(const LauncherFormFieldValue& field) {
    if (field == field_) {
        return;
    }
    field_ = field;
    Q_EMIT fieldChanged();
    // Properties such as `selectedOption`, `chosenTagFlags` and `dateText` read the field too but
    // notify through `valueChanged` alone, so a new field must emit both signals or they would go
    // stale.
    Q_EMIT valueChanged();
}

// Does not emit `valueEdited`, so a value the form hands back is not reported to it again as an
// edit.
void LauncherCommandFormFieldRowModel::setValue(const QString& value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    Q_EMIT valueChanged();
}

QString LauncherCommandFormFieldRowModel::control() const {
    return Fields::showsAsText(field_.field) ? QStringLiteral("text") : QString::fromUtf8(name(field_.field.kind));
}

bool LauncherCommandFormFieldRowModel::bindsFocus() const {
    return Fields::bindsFocus(field_.field);
}

bool LauncherCommandFormFieldRowModel::submitsOnReturn() const {
    return Fields::submitsOnReturn(field_.field);
}

QString LauncherCommandFormFieldRowModel::checkboxLabel() const {
    return QString::fromStdString(Fields::checkboxLabel(field_.field));
}

QString LauncherCommandFormFieldRowModel::errorLine() const {
    return QString::fromStdString(Fields::errorLine(field_.field).value_or(""));
}

QString LauncherCommandFormFieldRowModel::hint() const {
    return QString::fromStdString(Fields::hint(field_.field));
}

// Keeps the field's own order, which `selectedOptionIndex` and `chosenTagFlags` count by.
QList<LauncherFormOptionValue> LauncherCommandFormFieldRowModel::menuOptions() const {
    QList<LauncherFormOptionValue> options;
    options.reserve(static_cast<qsizetype>(field_.field.options.size()));
    for (const auto& option : field_.field.options) {
        options.append(optionValue(option));
    }
    return options;
}

bool LauncherCommandFormFieldRowModel::showsTextAreaPlaceholder() const {
    return Fields::showsTextAreaPlaceholder(field_.field, value_.toStdString());
}

bool LauncherCommandFormFieldRowModel::isCheckboxOn() const {
    return Codec::isCheckboxOn(value_.toStdString());
}

LauncherFormOptionValue LauncherCommandFormFieldRowModel::selectedOption() const {
    const auto option = Codec::selectedOption(value_.toStdString(), field_.field.options);
    return option ? optionValue(*option) : LauncherFormOptionValue();
}

int LauncherCommandFormFieldRowModel::selectedOptionIndex() const {
    const auto& options = field_.field.options;
    // Compares each option with an optional: an empty one equals no option, so the search ends at
    // `end()` and the index falls back to 0. Of equal options the first is found.
    const auto found = std::find(options.begin(), options.end(), Codec::selectedOption(value_.toStdString(), options));
    return found == options.end() ? 0 : static_cast<int>(found - options.begin());
}

// Walks the options rather than the decoded set, so the tags come in option order and a stored tag
// that is no longer an option is left out. With options a, b, c and a value that decodes to c and
// a, this gives a, c, and `chosenTagFlags` gives true, false, true.
QStringList LauncherCommandFormFieldRowModel::selectedTags() const {
    const auto chosen = Codec::decodedValueSet(value_.toStdString());
    QStringList tags;
    for (const auto& option : field_.field.options) {
        if (chosen.contains(option.value)) {
            tags.append(QString::fromStdString(option.value));
        }
    }
    return tags;
}

QList<bool> LauncherCommandFormFieldRowModel::chosenTagFlags() const {
    const auto chosen = Codec::decodedValueSet(value_.toStdString());
    QList<bool> flags;
    flags.reserve(static_cast<qsizetype>(field_.field.options.size()));
    for (const auto& option : field_.field.options) {
        flags.append(chosen.contains(option.value));
    }
    return flags;
}

QString LauncherCommandFormFieldRowModel::tagsSummaryText() const {
    return QString::fromStdString(Codec::tagsSummaryText(value_.toStdString(), field_.field.options));
}

QString LauncherCommandFormFieldRowModel::fileNamesText() const {
    return QString::fromStdString(Codec::fileNamesText(value_.toStdString()));
}

bool LauncherCommandFormFieldRowModel::offersClearFiles() const {
    return Codec::offersClearFiles(value_.toStdString());
}

bool LauncherCommandFormFieldRowModel::hasDate() const {
    return Codec::hasDate(value_.toStdString());
}

QDateTime LauncherCommandFormFieldRowModel::selectedDate() const {
    // The clock is read on each call, so for an unreadable value two reads can give different
    // dates. Check `hasDate` before showing the result as the user's choice.
    const auto now = LauncherViewEnvironment::of(*this).clock().wallNow();
    const auto selection = Codec::dateSelection(value_.toStdString(), now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(selection.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::systemTimeZone());
}

bool LauncherCommandFormFieldRowModel::editText(const QString& text) {
    auto value = text.toStdString();
    // The limit counts UTF-8 bytes, not characters: "é" takes two. A text of exactly the maximum
    // is kept. The text is reported either way; the result only tells the control what to expect.
    const bool isKept = value.size() <= LauncherFormInteractionModel::maximumValueBytes;
    report(value);
    return isKept;
}

void LauncherCommandFormFieldRowModel::chooseOption(const QString& optionValue) {
    report(optionValue.toStdString());
}

void LauncherCommandFormFieldRowModel::setCheckboxOn(bool isOn) {
    report(Codec::checkboxValue(isOn));
}

// Works from the current value, so the other chosen tags carry over into the reported one. Nothing
// is reported when the codec returns no new value.
void LauncherCommandFormFieldRowModel::toggleTag(const QString& optionValue, bool isOn) {
    if (const auto toggled = Codec::toggledTag(value_.toStdString(), optionValue.toStdString(), isOn)) {
        report(*toggled);
    }
}

void LauncherCommandFormFieldRowModel::chooseFiles(const QList<QUrl>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& file : files) {
        paths.push_back(localPathBytes(file));
    }
    auto chosen = Codec::chosenFilesValue(paths);
    // One unusable file turns down the whole choice: the message is set, nothing is reported and
    // the earlier files stay.
    if (const auto* unusable = std::get_if<Codec::UnusableFile>(&chosen)) {
        setRefusedInputMessage(QString::fromStdString(unusable->message));
        return;
    }
    setRefusedInputMessage({});
    report(std::get<std::string>(chosen));
}

// Also drops the message about a refused choice, which no longer applies.
void LauncherCommandFormFieldRowModel::clearFiles() {
    setRefusedInputMessage({});
    report(std::string(Codec::clearedFilesValue));
}

void LauncherCommandFormFieldRowModel::chooseNow() {
    report(Codec::dateValue(LauncherViewEnvironment::of(*this).clock().wallNow()));
}

void LauncherCommandFormFieldRowModel::chooseDate(QDate day, int hour, int minute) {
    // The day and time are read on the user's clock, but the reported value is an instant: 18:30
    // in a zone two hours ahead of UTC is reported as 16:30 UTC. An invalid day reports nothing.
    const QDateTime local(day, QTime(hour, minute), QTimeZone::systemTimeZone());
    if (!local.isValid()) {
        return;
    }
    report(Codec::dateValue(WallTime(std::chrono::milliseconds(local.toMSecsSinceEpoch()))));
}

void LauncherCommandFormFieldRowModel::clearDate() {
    setRefusedInputMessage({});
    report({});
}

QString LauncherCommandFormFieldRowModel::dateText() const {
    // Needed because `selectedDate` falls back to now: without this check a field with no date
    // would show today's.
    if (!Codec::hasDate(value_.toStdString())) {
        return {};
    }
    return selectedDate().toString(dateFormat(field_.field.kind));
}

QString LauncherCommandFormFieldRowModel::datePlaceholder() const {
    // Built from the parsing format, so the two cannot drift apart: "yyyy-MM-dd HH:mm" shows as
    // "YYYY-MM-DD HH:MM".
    return dateFormat(field_.field.kind).toUpper();
}

void LauncherCommandFormFieldRowModel::typeDate(const QString& text) {
    const auto typed = text.trimmed();
    // Text that still matches the shown date is not an edit. Parsing it again would replace
    // whatever the text does not show, for example turning a stored time of day into noon in a
    // date field.
    if (typed == dateText()) {
        setRefusedInputMessage({});
        return;
    }
    // Half-typed text such as "2026-03" is passed over without a message, since the user may still
    // be typing; `enterDate` is what complains.
    if (const auto entered = typedDate(typed, field_.field.kind)) {
        setRefusedInputMessage({});
        report(Codec::dateValue(WallTime(std::chrono::milliseconds(entered->toMSecsSinceEpoch()))));
    }
}

void LauncherCommandFormFieldRowModel::enterDate(const QString& text) {
    const auto typed = text.trimmed();
    if (typed.isEmpty()) {
        // Leaving a field that has no date must not report an edit.
        if (hasDate()) {
            clearDate();
        }
        return;
    }
    // Checks the same two cases that `typeDate` takes, unchanged text and a readable date, so the
    // call below cannot drop the text silently.
    if (typed != dateText() && !typedDate(typed, field_.field.kind)) {
        setRefusedInputMessage(QStringLiteral("Type the date as %1.").arg(datePlaceholder()));
        return;
    }
    typeDate(typed);
}

// The step starts from the current value, not from a position kept here, so the next key moves on
// only once the form has set the reported value.
bool LauncherCommandFormFieldRowModel::stepOption(int step) {
    const auto chosen = LauncherFormOptionKeys::stepped(value_.toStdString(), field_.field.options, step);
    if (chosen) {
        report(*chosen);
    }
    return chosen.has_value();
}

bool LauncherCommandFormFieldRowModel::typeOption(const QString& typed) {
    const auto chosen = LauncherFormOptionKeys::typed(value_.toStdString(), field_.field.options, typed.toStdString());
    if (chosen) {
        report(*chosen);
    }
    return chosen.has_value();
}

int LauncherCommandFormFieldRowModel::optionIndexTyped(int index, const QString& typed) const {
    // A negative index would turn into a huge position in the unsigned cast, so it is raised to 0
    // for the search. The caller's own index, -1 included, comes back when nothing matches.
    const auto found = LauncherFormOptionKeys::typedPosition(static_cast<std::size_t>(std::max(index, 0)),
                                                             field_.field.options, typed.toStdString());
    return found ? static_cast<int>(*found) : index;
}

QRectF LauncherCommandFormFieldRowModel::optionsPopupFrame(const QRectF& field, const QRectF& room, double listHeight) {
    const auto rect = [](const QRectF& qt) {
        return SceneRect{.x = qt.x(), .y = qt.y(), .width = qt.width(), .height = qt.height()};
    };
    constexpr double gap = 4;
    const auto placed = LauncherFormPopupPlacement::place(rect(field), rect(room), listHeight, gap);
    return {placed.x, placed.y, placed.width, placed.height};
}

int LauncherCommandFormFieldRowModel::caretAfterReplacement(const QString& text, int caret,
                                                            const QString& replacement) {
    // The caret counts UTF-16 units, as `QString` does, so both texts are passed as UTF-16; in
    // UTF-8 each "é" before the caret would shift it by one. A negative caret counts as 0.
    const auto placed = LauncherFormCaret::afterReplacement(
        text.toStdU16String(), static_cast<std::size_t>(std::max(caret, 0)), replacement.toStdU16String());
    return static_cast<int>(placed);
}

// `fromStdString` reads UTF-8 and would replace other bytes, so file paths have to be checked in
// `chooseFiles` before they get here.
void LauncherCommandFormFieldRowModel::report(const std::string& value) {
    Q_EMIT valueEdited(QString::fromStdString(value));
}

void LauncherCommandFormFieldRowModel::setRefusedInputMessage(const QString& message) {
    if (message == refusedInputMessage_) {
        return;
    }
    refusedInputMessage_ = message;
    Q_EMIT refusedInputMessageChanged();
}

} // namespace kestrovane
