#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/CommandCategory.hpp"
#include "KestrovaneCommandKit/EnumNames.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The companion records of a launcher command.
namespace kestrovane {

// Whether the usage store may count the command and offer it as a suggestion.
enum class LauncherCommandUsageTrackingPolicy {
    eligible,
    excluded,
};

template <> struct EnumCases<LauncherCommandUsageTrackingPolicy> {
    static constexpr std::array all = {LauncherCommandUsageTrackingPolicy::eligible,
                                       LauncherCommandUsageTrackingPolicy::excluded};
};

[[nodiscard]] std::string_view name(LauncherCommandUsageTrackingPolicy policy);

// Who a command is.
struct LauncherCommandIdentity {
    std::string id{};                          // kind-colon-key, unique within a list
    CommandCategory category;                  // ranks and sections the command
    std::optional<std::string> sectionTitle{}; // the section inside a command scope
    std::optional<std::string> sectionSubtitle{};
    std::string usageKey{}; // where running it is counted
    LauncherCommandUsageTrackingPolicy usageTrackingPolicy;

    // Without a usage key, the command is counted under its id.
    LauncherCommandIdentity(
        std::string id, CommandCategory category, std::optional<std::string> sectionTitle = std::nullopt,
        std::optional<std::string> sectionSubtitle = std::nullopt, std::optional<std::string> usageKey = std::nullopt,
        LauncherCommandUsageTrackingPolicy usageTrackingPolicy = LauncherCommandUsageTrackingPolicy::eligible);

    bool operator==(const LauncherCommandIdentity&) const = default;
};

// The action Return runs, and whether running it hides the launcher.
struct LauncherCommandExecution {
    CommandAction action;
    bool dismissesLauncher = false;

    bool operator==(const LauncherCommandExecution&) const = default;
};

// A label for the command's own action, which the palette lists first.
struct LauncherCommandPrimaryAction {
    std::string id{};
    std::string title{};
    std::string systemImage{};
    std::optional<std::string> subtitle{}; // none: the command's own subtitle

    bool operator==(const LauncherCommandPrimaryAction&) const = default;
};

// Present only on commands that stand for a calendar event.
struct LauncherCommandCalendarMetadata {
    std::optional<WallTime> startDate{};
    std::optional<WallTime> endDate{};
    std::optional<std::string> meetingURL{};
    std::optional<std::string> location{};
    std::optional<std::string> calendarTitle{};
    std::vector<std::string> attendeeEmails{};

    bool operator==(const LauncherCommandCalendarMetadata&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandIdentity)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandExecution)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandPrimaryAction)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandCalendarMetadata)
