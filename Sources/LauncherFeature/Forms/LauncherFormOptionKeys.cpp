/*
 * Turns a key press on a dropdown into the value to write: it finds the selected option's
 * position, moves from there and compares the option reached with the stored value. Arrow steps
 * and typed letters share both the starting position and that last comparison.
 */
#include "LauncherFeature/Forms/LauncherFormOptionKeys.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Forms/LauncherFormValueCodec.hpp"

#include <algorithm>

namespace kestrovane::LauncherFormOptionKeys {

namespace {

// The position of the option `value` selects; 0 without a match.
std::size_t selectedPosition(std::string_view value, const std::vector<CommandFormOption>& options) {
    // A value that matches no option selects the first one, so the keys then start from position
    // 0.
    const auto selected = LauncherFormValueCodec::selectedOption(value, options);
    const auto found = std::find(options.begin(), options.end(), selected);
    return found == options.end() ? 0 : static_cast<std::size_t>(found - options.begin());
}

std::optional<std::string> changedTo(std::string_view value, const CommandFormOption& option) {
    // Compared exactly, unlike the canonical match that finds the selection. For an unknown value,
    // a step back from position 0 therefore still answers the first option's value.
    return option.value == value ? std::nullopt : std::optional(option.value);
}

} // namespace

std::optional<std::string> stepped(std::string_view value, const std::vector<CommandFormOption>& options, int step) {
    if (options.empty()) {
        return std::nullopt;
    }
    const auto last = static_cast<long>(options.size()) - 1;
    // Of three options, position 2 and step 1 give 3, clamped to 2, so nothing changes. The check
    // for empty options above keeps the upper bound from being -1.
    const auto target = std::clamp(static_cast<long>(selectedPosition(value, options)) + step, 0L, last);
    return changedTo(value, options[static_cast<std::size_t>(target)]);
}

std::optional<std::size_t> typedPosition(std::size_t from, const std::vector<CommandFormOption>& options,
                                         std::string_view typed) {
    const auto prefix = text::foldedCaseAndDiacritics(typed);
    // An empty prefix would match the very next title, and empty options would make the modulo
    // below divide by zero.
    if (options.empty() || prefix.empty()) {
        return std::nullopt;
    }
    // Starts one past `from` and ends on it: from 2 of three options it tries 0, 1, 2, so a sole
    // match finds itself.
    for (std::size_t offset = 1; offset <= options.size(); ++offset) {
        const auto position = (from + offset) % options.size();
        if (text::hasPrefix(text::foldedCaseAndDiacritics(options[position].title), prefix)) {
            return position;
        }
    }
    return std::nullopt;
}

std::optional<std::string> typed(std::string_view value, const std::vector<CommandFormOption>& options,
                                 std::string_view typed) {
    const auto position = typedPosition(selectedPosition(value, options), options, typed);
    return position ? changedTo(value, options[*position]) : std::nullopt;
}

} // namespace kestrovane::LauncherFormOptionKeys
