#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace kestrovane {

class UserDefaultsStore;

// What the user chose for calendar events. Stored as given: nothing is clamped or trimmed here.
struct CalendarPreferences {
    bool isEnabled = true;
    // The calendars searched; empty means every calendar.
    std::set<std::string> enabledCalendarIDs{};
    bool showAllDayEvents = true;
    // How long after its end an event stays in today's list.
    std::int64_t visibilityWindowMinutes = 10;
    // The desktop entry that opens the calendar; none means the default handler.
    std::optional<std::string> defaultCalendarAppBundleID{};
    // The desktop entry (normally a browser) that opens meeting links.
    std::optional<std::string> meetingBrowserBundleID{};

    bool operator==(const CalendarPreferences&) const = default;

    // Whether events with this all-day flag are listed.
    [[nodiscard]] bool includesEvent(bool isAllDay) const { return !isAllDay || showAllDayEvents; }

    [[nodiscard]] static const CalendarPreferences& defaultPreferences();
};

struct CalendarPreferencesClient {
    std::function<CalendarPreferences()> load;
    std::function<void(const CalendarPreferences&)> save;

    // Over the "calendar.*" keys of `store`, which must outlive the client.
    [[nodiscard]] static CalendarPreferencesClient userDefaults(UserDefaultsStore& store);
};

} // namespace kestrovane
