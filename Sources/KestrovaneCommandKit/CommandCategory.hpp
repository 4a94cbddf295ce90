#pragma once

#include "KestrovaneCommandKit/EnumNames.hpp"

#include <array>
#include <string_view>

namespace kestrovane {

// The closed list of result groups. The declaration order is the ranking's
// tie-break after the score: inline answers first, files last.
enum class CommandCategory {
    translation,
    calculator,
    weather,
    tracking,
    clipboard,
    suggestions,
    calendarEvents,
    applications,
    system,
    extensions,
    fileSearch,
};

template <> struct EnumCases<CommandCategory> {
    static constexpr std::array all = {
        CommandCategory::translation,    CommandCategory::calculator,   CommandCategory::weather,
        CommandCategory::tracking,       CommandCategory::clipboard,    CommandCategory::suggestions,
        CommandCategory::calendarEvents, CommandCategory::applications, CommandCategory::system,
        CommandCategory::extensions,     CommandCategory::fileSearch,
    };
};

// The category's key, also its id ("calendarEvents").
[[nodiscard]] std::string_view name(CommandCategory category);
// The section title shown for the category ("Calendar Events", "Translate", "Files").
[[nodiscard]] std::string_view title(CommandCategory category);
// The position in the declaration order.
[[nodiscard]] constexpr int sortOrder(CommandCategory category) {
    return static_cast<int>(category);
}

} // namespace kestrovane
