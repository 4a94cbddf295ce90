#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

enum class SettingsCalendarAccessStatus { connected, notDetermined, denied, restricted, partial, unavailable };

// sRGB components.
struct SettingsCalendarColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    bool operator==(const SettingsCalendarColor&) const = default;
};

struct SettingsCalendarDescriptor {
    std::string id;
    std::string title;
    std::string sourceTitle;
    SettingsCalendarColor color;
    // Why the calendar could not be read in full, as the user reads it.
    std::optional<std::string> readProblem = std::nullopt;

    bool operator==(const SettingsCalendarDescriptor&) const = default;
};

// The calendar pane's view of the calendar store. Completions run on the main thread.
struct SettingsCalendarClient {
    // Where the user puts ".ics" files when no calendar service runs, as shown ("~/…/").
    std::string calendarFolderDisplayPath{};
    std::function<SettingsCalendarAccessStatus()> accessStatus;
    std::function<void(OnceCallable<void(bool)>)> requestAccess;
    std::function<void(OnceCallable<void(std::vector<SettingsCalendarDescriptor>)>)> availableCalendars;
    // Opens where calendars are added and answers why it did not open; nothing when it did.
    std::function<void(OnceCallable<void(std::optional<std::string> failure)>)> openPrivacySettings;

    // No store: unavailable, never granted, no calendars, nothing opened.
    [[nodiscard]] static SettingsCalendarClient inert();
};

} // namespace kestrovane
