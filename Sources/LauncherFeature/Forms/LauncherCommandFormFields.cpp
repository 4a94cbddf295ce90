#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Text.hpp"

#include <algorithm>

namespace kestrovane::LauncherCommandFormFields {

std::string effectiveValue(const CommandFormField& field, const std::map<std::string, std::string>& values) {
    if (const auto stored = values.find(field.id); stored != values.end()) {
        return stored->second;
    }
    if (field.defaultValue) {
        return *field.defaultValue;
    }
    return field.options.empty() ? std::string() : field.options.front().value;
}

std::optional<std::string> initialFocusTarget(const CommandFormDocument& document) {
    const auto target = std::find_if(document.fields.begin(), document.fields.end(), [](const CommandFormField& field) {
        return field.kind != CommandFormFieldKind::dropdown;
    });
    return target == document.fields.end() ? std::nullopt : std::optional(target->id);
}

bool showsAsText(const CommandFormField& field) {
    return field.kind == CommandFormFieldKind::text ||
           (field.kind == CommandFormFieldKind::dropdown && field.options.empty());
}

bool bindsFocus(const CommandFormField& field) {
    return showsAsText(field) || field.kind == CommandFormFieldKind::secureText ||
           field.kind == CommandFormFieldKind::textArea;
}

bool submitsOnReturn(const CommandFormField& field) {
    return showsAsText(field) || field.kind == CommandFormFieldKind::secureText;
}

std::string checkboxLabel(const CommandFormField& field) {
    return nonEmptyTrimmed(field.placeholder).value_or(field.title);
}

bool showsTextAreaPlaceholder(const CommandFormField& field, std::string_view value) {
    return !field.placeholder.empty() && !nonEmptyTrimmed(value);
}

std::optional<std::string> errorLine(const CommandFormField& field) {
    return field.error && !field.error->empty() ? field.error : std::nullopt;
}

std::string optionSymbol(const CommandFormOption& option) {
    return option.systemImage.value_or("checkmark.circle");
}

} // namespace kestrovane::LauncherCommandFormFields
