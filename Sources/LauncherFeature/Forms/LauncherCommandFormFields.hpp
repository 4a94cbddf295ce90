#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

struct CommandFormDocument;
struct CommandFormField;
struct CommandFormOption;

// What the form and its rows derive from a field besides its value's codec.
namespace LauncherCommandFormFields {

// The value stored under the field's id in the form's `values`, an empty one
// included; else the default; else the first option's value; else empty.
[[nodiscard]] std::string effectiveValue(const CommandFormField& field,
                                         const std::map<std::string, std::string>& values);

// The first field that is not a dropdown, whatever its kind; none without one.
[[nodiscard]] std::optional<std::string> initialFocusTarget(const CommandFormDocument& document);

// A dropdown without options is drawn, focused and submitted as a text field.
[[nodiscard]] bool showsAsText(const CommandFormField& field);
// Only text-like controls take the form's focus.
[[nodiscard]] bool bindsFocus(const CommandFormField& field);
// Return submits from single-line fields only, never from a text area.
[[nodiscard]] bool submitsOnReturn(const CommandFormField& field);

// The trimmed placeholder, or the title when that leaves nothing.
[[nodiscard]] std::string checkboxLabel(const CommandFormField& field);
// The text area's placeholder shows while the value is blank.
[[nodiscard]] bool showsTextAreaPlaceholder(const CommandFormField& field, std::string_view value);
// The field's error when it has text to show.
[[nodiscard]] std::optional<std::string> errorLine(const CommandFormField& field);
// An option's symbol in the menu and the dropdown's label.
[[nodiscard]] std::string optionSymbol(const CommandFormOption& option);

} // namespace LauncherCommandFormFields
} // namespace kestrovane
