#pragma once

#include "CalendarFeature/CalendarPreferences.hpp"
#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/SettingsCalendarClient.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrovane {

// What the Calendar pane and its Enabled Calendars page compute from the model.
namespace CalendarPaneRules {

// The minutes the visibility dropdown offers, in order.
inline constexpr std::array<std::int64_t, 6> visibilityMinutes{0, 5, 10, 15, 30, 60};

// "At start" for 0, else "N minutes".
[[nodiscard]] std::string visibilityTitle(std::int64_t minutes);
[[nodiscard]] std::vector<SettingsControlRules::DropdownOption> visibilityOptions();

// Off, or without access to the calendars: the calendar list and the display
// options cannot be used.
[[nodiscard]] bool isInactive(const CalendarPreferences& preferences, SettingsCalendarAccessStatus status);

// What the access card offers beside its message.
enum class AccessControl { connectedLabel, grantAccessButton, openSettingsButton, unavailableText };

struct AccessRow {
    std::string message{};
    AccessControl control = AccessControl::unavailableText;

    bool operator==(const AccessRow&) const = default;
};

// Without a calendar service the message says why and what to do, naming
// `calendarFolder`, the folder of ".ics" files read instead.
[[nodiscard]] AccessRow accessRow(SettingsCalendarAccessStatus status, const std::string& calendarFolder);
[[nodiscard]] std::string_view name(AccessControl control);

// The calendars of one account, as the Enabled Calendars page lists them.
struct CalendarGroup {
    std::string source{};
    std::vector<SettingsCalendarDescriptor> calendars{};

    bool operator==(const CalendarGroup&) const = default;
};

// One group per exact source title; groups and the calendars inside them ordered
// as a file manager orders names, equal titles kept in the given order.
[[nodiscard]] std::vector<CalendarGroup> calendarGroups(const std::vector<SettingsCalendarDescriptor>& calendars);

// Why calendars could not be read in full, one line each in the calendars' order;
// empty when every calendar was read.
[[nodiscard]] std::string readProblems(const std::vector<SettingsCalendarDescriptor>& calendars);

} // namespace CalendarPaneRules
} // namespace kestrovane
