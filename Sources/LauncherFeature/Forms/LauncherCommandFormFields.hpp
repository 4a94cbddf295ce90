#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The first field that takes the focus and is not a dropdown; none without one.
[[nodiscard]] std::optional<std::string> initialFocusTarget(const CommandFormDocument& document);
// The ids of the fields Tab steps through, in document order.
[[nodiscard]] std::vector<std::string> focusOrder(const CommandFormDocument& document);
// The field Tab (Shift+Tab `backward`) moves to from `current`, round from the last
// to the first; the first (the last) when `current` takes no focus; none in a form
// without such fields.
[[nodiscard]] std::optional<std::string> fieldAfter(const CommandFormDocument& document,
                                                    const std::optional<std::string>& current, bool backward);

// A dropdown without options is drawn, focused and submitted as a text field.
[[nodiscard]] bool showsAsText(const CommandFormField& field);
// A description or a separator: drawn between the fields, holding no value.
[[nodiscard]] bool isDecoration(const CommandFormField& field);
// Every control takes the form's focus; a decoration has none.
[[nodiscard]] bool bindsFocus(const CommandFormField& field);
// Return submits from single-line fields only, never from a text area.
[[nodiscard]] bool submitsOnReturn(const CommandFormField& field);

// The trimmed placeholder, or the title when that leaves nothing.
[[nodiscard]] std::string checkboxLabel(const CommandFormField& field);
// The text area's placeholder shows while the value is blank.
[[nodiscard]] bool showsTextAreaPlaceholder(const CommandFormField& field, std::string_view value);
// The field's error when it has text to show.
[[nodiscard]] std::optional<std::string> errorLine(const CommandFormField& field);
// The hint beside the field: its info and, for a text area, where Return runs the
// form's action as it does everywhere in the form, how to start a new line.
[[nodiscard]] std::string hint(const CommandFormField& field);
// An option's symbol in the menu and the dropdown's label.
[[nodiscard]] std::string optionSymbol(const CommandFormOption& option);

} // namespace LauncherCommandFormFields
} // namespace kestrovane
