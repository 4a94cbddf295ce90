/*
 * Converts a form document to the property maps QML works with, and a field's map back to a field.
 * The two directions share only their key names, so a key added or renamed on one side must change
 * on the other too, or its value is silently lost.
 */
#include "LauncherFeature/Views/Forms/LauncherCommandFormValues.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"

namespace kestrovane::LauncherCommandFormValues {

namespace {

// Keeps "not given" apart from "given but empty": a missing key or a null gives no value, while an
// empty string gives an empty one.
std::optional<std::string> optionalString(const QVariantMap& properties, const QString& key) {
    const auto value = properties.value(key);
    return value.isValid() && !value.isNull() ? std::optional(value.toString().toStdString()) : std::nullopt;
}

// A missing key gives an empty string, so a required property that is absent raises no error.
std::string string(const QVariantMap& properties, const QString& key) {
    return properties.value(key).toString().toStdString();
}

} // namespace

// Never fails on an incomplete map: a kind whose name is unknown becomes a text field, and a
// missing options list leaves the field without options.
CommandFormField field(const QVariantMap& properties) {
    CommandFormField field{
        .id = string(properties, QStringLiteral("id")),
        .title = string(properties, QStringLiteral("title")),
        .kind = fromName<CommandFormFieldKind>(string(properties, QStringLiteral("kind")))
                    .value_or(CommandFormFieldKind::text),
        .placeholder = string(properties, QStringLiteral("placeholder")),
        .defaultValue = optionalString(properties, QStringLiteral("defaultValue")),
        .error = optionalString(properties, QStringLiteral("error")),
        .info = optionalString(properties, QStringLiteral("info")),
    };
    for (const auto& entry : properties.value(QStringLiteral("options")).toList()) {
        const auto option = entry.toMap();
        field.options.push_back({.title = string(option, QStringLiteral("title")),
                                 .value = string(option, QStringLiteral("value")),
                                 .systemImage = optionalString(option, QStringLiteral("systemImage"))});
    }
    return field;
}

namespace {

// An invalid variant stands for no value. The key stays in the map, and `optionalString` reads it
// back as none, where an empty string would come back as a given value.
QVariant optionalProperty(const std::optional<std::string>& text) {
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

// Writes the keys that `field` reads. The kind goes out by name, which `fromName` turns back into
// the enum value.
QVariantMap fieldProperties(const CommandFormField& field) {
    QVariantList options;
    for (const auto& option : field.options) {
        options.append(QVariantMap{{QStringLiteral("title"), QString::fromStdString(option.title)},
                                   {QStringLiteral("value"), QString::fromStdString(option.value)},
                                   {QStringLiteral("systemImage"), optionalProperty(option.systemImage)}});
    }
    return {{QStringLiteral("id"), QString::fromStdString(field.id)},
            {QStringLiteral("title"), QString::fromStdString(field.title)},
            {QStringLiteral("kind"), QString::fromUtf8(name(field.kind))},
            {QStringLiteral("placeholder"), QString::fromStdString(field.placeholder)},
            {QStringLiteral("defaultValue"), optionalProperty(field.defaultValue)},
            {QStringLiteral("options"), options},
            {QStringLiteral("error"), optionalProperty(field.error)},
            {QStringLiteral("info"), optionalProperty(field.info)}};
}

} // namespace

// The fields keep the document's order, which `LauncherCommandFormModel` follows when it builds
// its rows.
QVariantMap documentProperties(const CommandFormDocument& document) {
    QVariantList fields;
    for (const auto& field : document.fields) {
        fields.append(fieldProperties(field));
    }
    return {{QStringLiteral("id"), QString::fromStdString(document.id)},
            {QStringLiteral("title"), QString::fromStdString(document.title)},
            {QStringLiteral("description"), QString::fromStdString(document.description)},
            {QStringLiteral("fields"), fields}};
}

} // namespace kestrovane::LauncherCommandFormValues
