#pragma once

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

[[nodiscard]] std::vector<std::string> ids(const std::vector<LauncherCommand>& commands);
// The ids at `positions` in `commands`.
[[nodiscard]] std::vector<std::string> ids(const std::vector<std::uint32_t>& positions,
                                           const std::vector<LauncherCommand>& commands);

} // namespace kestrovane::searchtests
