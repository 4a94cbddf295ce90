#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

struct CommandFormOption;

// How each kind of form field keeps its value in one string: checkbox words,
// ISO-8601 dates, and JSON arrays of tags or file paths. Pure functions.
namespace LauncherFormValueCodec {

// The strings of a list value; canonically equivalent strings count once.
class ValueSet {
public:
    [[nodiscard]] bool contains(std::string_view value) const;
    void insert(std::string value);
    void erase(std::string_view value);
    [[nodiscard]] bool empty() const { return byComposedForm_.empty(); }
    // In the form's string order: code points of the composed (NFC) forms.
    [[nodiscard]] std::vector<std::string> sortedValues() const;

private:
    // Keyed by the NFC form, whose UTF-8 byte order is its code point order.
    std::map<std::string, std::string> byComposedForm_;
};

// Empty for anything but a JSON array of strings no longer than the launcher
// stores a value.
[[nodiscard]] ValueSet decodedValueSet(std::string_view value);

// The compact JSON array of `values` ("/" written "\/"); none when a value is
// not valid UTF-8, since writing it would store other text than was chosen.
[[nodiscard]] std::optional<std::string> writeValueList(const std::vector<std::string>& values);

// Tags: the value with `optionValue` switched on or off, sorted; values that
// match no option stay. None when the list cannot be written.
[[nodiscard]] std::optional<std::string> toggledTag(std::string_view value, const std::string& optionValue, bool isOn);
[[nodiscard]] bool isTagOn(std::string_view value, std::string_view optionValue);
// The selected options' titles in option order, or "Select…".
[[nodiscard]] std::string tagsSummaryText(std::string_view value, const std::vector<CommandFormOption>& options);

// Files: the chosen paths in the chooser's order, or the message the row shows
// under its control when a path cannot be stored.
struct UnusableFile {
    std::string message;
};
[[nodiscard]] std::variant<std::string, UnusableFile> chosenFilesValue(const std::vector<std::string>& paths);
inline constexpr std::string_view clearedFilesValue = "[]";
// The chosen files' names, sorted, joined with ", ".
[[nodiscard]] std::string fileNamesText(std::string_view value);
[[nodiscard]] bool offersClearFiles(std::string_view value);

[[nodiscard]] bool isCheckboxOn(std::string_view value);
[[nodiscard]] std::string checkboxValue(bool isOn);

// Dates are written as "2026-03-04T05:06:07Z" for both date kinds. Any value
// but the empty one counts as chosen, an unreadable one included, so the row
// still offers to clear it.
[[nodiscard]] bool hasDate(std::string_view value);
[[nodiscard]] std::string dateValue(WallTime date);
// The value as a date; a date alone reads as noon UTC; anything else as `now`.
[[nodiscard]] WallTime dateSelection(std::string_view value, WallTime now);

// The option whose value equals `value` canonically, else the first; none
// without options.
[[nodiscard]] std::optional<CommandFormOption> selectedOption(std::string_view value,
                                                              const std::vector<CommandFormOption>& options);

} // namespace LauncherFormValueCodec
} // namespace kestrovane
