/*
 * Answers what a form needs to know about its fields: their value, focus, drawing and texts. The
 * tests build on one another: a field binds focus unless it is a decoration, the focus order
 * collects those fields, and stepping walks that order. A new field kind therefore joins the Tab
 * order unless it is named a decoration. Nothing is cached, so each call reflects the document it
 * is given.
 */
#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Text/Text.hpp"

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
        // The kind alone decides, so a dropdown without options is passed over too.
        return field.kind != CommandFormFieldKind::dropdown && bindsFocus(field);
    });
    return target == document.fields.end() ? std::nullopt : std::optional(target->id);
}

std::vector<std::string> focusOrder(const CommandFormDocument& document) {
    std::vector<std::string> order;
    for (const auto& field : document.fields) {
        if (bindsFocus(field)) {
            order.push_back(field.id);
        }
    }
    return order;
}

std::optional<std::string> fieldAfter(const CommandFormDocument& document, const std::optional<std::string>& current,
                                      bool backward) {
    const auto order = focusOrder(document);
    if (order.empty()) {
        return std::nullopt;
    }
    // An id that is not in the order, such as a decoration's, is handled like no current field.
    const auto found = current ? std::find(order.begin(), order.end(), *current) : order.end();
    if (found == order.end()) {
        return backward ? order.back() : order.front();
    }
    const auto position = static_cast<std::size_t>(found - order.begin());
    const auto count = order.size();
    // Adding the count first keeps the unsigned position from wrapping below zero: of three
    // fields, backward from 0 gives (0 + 3 - 1) % 3 = 2. A lone field leads back to itself.
    return order[backward ? (position + count - 1) % count : (position + 1) % count];
}

bool showsAsText(const CommandFormField& field) {
    return field.kind == CommandFormFieldKind::text ||
           (field.kind == CommandFormFieldKind::dropdown && field.options.empty());
}

bool isDecoration(const CommandFormField& field) {
    return field.kind == CommandFormFieldKind::description || field.kind == CommandFormFieldKind::separator;
}

bool bindsFocus(const CommandFormField& field) {
    return !isDecoration(field);
}

bool submitsOnReturn(const CommandFormField& field) {
    // A dropdown submits only while it has no options, since only then does it count as text.
    return showsAsText(field) || field.kind == CommandFormFieldKind::secureText;
}

std::string checkboxLabel(const CommandFormField& field) {
    return nonEmptyTrimmed(field.placeholder).value_or(field.title);
}

bool showsTextAreaPlaceholder(const CommandFormField& field, std::string_view value) {
    // The value is judged after trimming, so one of spaces alone still shows the placeholder; the
    // placeholder itself is tested untrimmed.
    return !field.placeholder.empty() && !nonEmptyTrimmed(value);
}

std::optional<std::string> errorLine(const CommandFormField& field) {
    return field.error && !field.error->empty() ? field.error : std::nullopt;
}

std::string hint(const CommandFormField& field) {
    auto hint = field.info.value_or("");
    if (field.kind == CommandFormFieldKind::textArea) {
        // The line break is added only after existing info; without info the sentence stands
        // alone.
        hint += (hint.empty() ? "" : "\n") + std::string("Shift+Return makes a new line.");
    }
    return hint;
}

std::string optionSymbol(const CommandFormOption& option) {
    return option.systemImage.value_or("checkmark.circle");
}

} // namespace kestrovane::LauncherCommandFormFields
