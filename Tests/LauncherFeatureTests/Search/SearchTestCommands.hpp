#pragma once

#include "KestrovaneCommandKit/CommandList.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::searchtests {

// The fields the search tests vary; everything else takes a plain default.
struct CommandFields {
    std::string id{};
    std::string title{};
    CommandCategory category = CommandCategory::applications;
    std::string subtitle{};
    std::vector<std::string> keywords{};
    std::int64_t priority = 0;
    std::optional<std::string> usageKey{};
    LauncherCommandUsageTrackingPolicy policy = LauncherCommandUsageTrackingPolicy::eligible;
    std::optional<std::string> sectionTitle{};
    std::optional<std::string> sectionSubtitle{};
    LauncherCommandContent content{};
    std::optional<LauncherCommandCalendarMetadata> calendar{};
};

[[nodiscard]] LauncherCommand makeCommand(CommandFields fields);

// A tracking answer or saved parcel for `trackingNumber`.
[[nodiscard]] LauncherCommand makeTrackingCommand(std::string id, std::string trackingNumber);

// The ids of a list of commands, in order.
template <typename Commands> [[nodiscard]] std::vector<std::string> ids(const Commands& commands) {
    std::vector<std::string> result;
    for (const auto& command : commands) {
        result.push_back(command.id());
    }
    return result;
}

// The ids at `positions` in `commands`.
[[nodiscard]] std::vector<std::string> ids(const std::vector<std::uint32_t>& positions,
                                           const std::vector<LauncherCommand>& commands);

} // namespace kestrovane::searchtests
