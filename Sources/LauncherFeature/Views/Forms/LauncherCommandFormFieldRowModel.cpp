#include "LauncherFeature/Views/Forms/LauncherCommandFormFieldRowModel.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Clock.hpp"
#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"
#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"
#include "LauncherFeature/Forms/LauncherFormValueCodec.hpp"
#include "LauncherFeature/Views/Forms/LauncherCommandFormValues.hpp"

#include <QTimeZone>
#include <QUrl>

#include <chrono>

namespace kestrovane {

namespace Fields = LauncherCommandFormFields;
namespace Codec = LauncherFormValueCodec;

namespace {

QVariantMap optionProperties(const CommandFormOption& option) {
    return {{QStringLiteral("title"), QString::fromStdString(option.title)},
            {QStringLiteral("value"), QString::fromStdString(option.value)},
            {QStringLiteral("symbol"), QString::fromStdString(Fields::optionSymbol(option))}};
}

// The path's own bytes: a file name need not be UTF-8, and its URL keeps every
// byte percent-encoded.
std::string localPathBytes(const QUrl& file) {
    return QByteArray::fromPercentEncoding(file.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

} // namespace

LauncherCommandFormFieldRowModel::LauncherCommandFormFieldRowModel(QObject* parent) : QObject(parent) {}

void LauncherCommandFormFieldRowModel::setField(const QVariantMap& field) {
    if (field == field_) {
        return;
    }
    field_ = field;
    Q_EMIT fieldChanged();
    Q_EMIT valueChanged();
}

void LauncherCommandFormFieldRowModel::setValue(const QString& value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    Q_EMIT valueChanged();
}

QString LauncherCommandFormFieldRowModel::control() const {
    const auto field = LauncherCommandFormValues::field(field_);
    return Fields::showsAsText(field) ? QStringLiteral("text") : QString::fromUtf8(name(field.kind));
}

bool LauncherCommandFormFieldRowModel::bindsFocus() const {
    return Fields::bindsFocus(LauncherCommandFormValues::field(field_));
}

bool LauncherCommandFormFieldRowModel::submitsOnReturn() const {
    return Fields::submitsOnReturn(LauncherCommandFormValues::field(field_));
}

QString LauncherCommandFormFieldRowModel::checkboxLabel() const {
    return QString::fromStdString(Fields::checkboxLabel(LauncherCommandFormValues::field(field_)));
}

QString LauncherCommandFormFieldRowModel::errorLine() const {
    return QString::fromStdString(Fields::errorLine(LauncherCommandFormValues::field(field_)).value_or(""));
}

QVariantList LauncherCommandFormFieldRowModel::menuOptions() const {
    QVariantList options;
    for (const auto& option : LauncherCommandFormValues::field(field_).options) {
        options.append(optionProperties(option));
    }
    return options;
}

bool LauncherCommandFormFieldRowModel::showsTextAreaPlaceholder() const {
    return Fields::showsTextAreaPlaceholder(LauncherCommandFormValues::field(field_), value_.toStdString());
}

bool LauncherCommandFormFieldRowModel::isCheckboxOn() const {
    return Codec::isCheckboxOn(value_.toStdString());
}

QVariantMap LauncherCommandFormFieldRowModel::selectedOption() const {
    const auto option = Codec::selectedOption(value_.toStdString(), LauncherCommandFormValues::field(field_).options);
    return option ? optionProperties(*option) : QVariantMap();
}

QStringList LauncherCommandFormFieldRowModel::selectedTags() const {
    QStringList tags;
    for (const auto& option : LauncherCommandFormValues::field(field_).options) {
        if (Codec::isTagOn(value_.toStdString(), option.value)) {
            tags.append(QString::fromStdString(option.value));
        }
    }
    return tags;
}

QString LauncherCommandFormFieldRowModel::tagsSummaryText() const {
    return QString::fromStdString(
        Codec::tagsSummaryText(value_.toStdString(), LauncherCommandFormValues::field(field_).options));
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
    const auto now = LauncherViewEnvironment::of(*this).clock().wallNow();
    const auto selection = Codec::dateSelection(value_.toStdString(), now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(selection.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::systemTimeZone());
}

void LauncherCommandFormFieldRowModel::editText(const QString& text) {
    report(text.toStdString());
}

void LauncherCommandFormFieldRowModel::chooseOption(const QString& optionValue) {
    report(optionValue.toStdString());
}

void LauncherCommandFormFieldRowModel::setCheckboxOn(bool isOn) {
    report(Codec::checkboxValue(isOn));
}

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
    if (const auto* unusable = std::get_if<Codec::UnusableFile>(&chosen)) {
        setUnusableFileMessage(QString::fromStdString(unusable->message));
        return;
    }
    setUnusableFileMessage({});
    report(std::get<std::string>(chosen));
}

void LauncherCommandFormFieldRowModel::clearFiles() {
    setUnusableFileMessage({});
    report(std::string(Codec::clearedFilesValue));
}

void LauncherCommandFormFieldRowModel::chooseNow() {
    report(Codec::dateValue(LauncherViewEnvironment::of(*this).clock().wallNow()));
}

void LauncherCommandFormFieldRowModel::chooseDate(QDate day, int hour, int minute) {
    const QDateTime local(day, QTime(hour, minute), QTimeZone::systemTimeZone());
    if (!local.isValid()) {
        return;
    }
    report(Codec::dateValue(WallTime(std::chrono::milliseconds(local.toMSecsSinceEpoch()))));
}

void LauncherCommandFormFieldRowModel::clearDate() {
    report({});
}

void LauncherCommandFormFieldRowModel::report(const std::string& value) {
    Q_EMIT valueEdited(QString::fromStdString(value));
}

void LauncherCommandFormFieldRowModel::setUnusableFileMessage(const QString& message) {
    if (message == unusableFileMessage_) {
        return;
    }
    unusableFileMessage_ = message;
    Q_EMIT unusableFileMessageChanged();
}

} // namespace kestrovane
