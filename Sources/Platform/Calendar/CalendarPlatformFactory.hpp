#pragma once

#include "CalendarFeature/CalendarPreferences.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"
#include "Platform/Calendar/CalendarEventService.hpp"

#include <memory>

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// The calendar's records for the rest of the application, over one service.
struct CalendarPlatformDependencies {
    CalendarPreferencesClient preferences;
    LauncherCalendarClient launcher;
    // Held by the client records; exposed for the settings and onboarding records.
    std::shared_ptr<CalendarEventService> service;
};

struct CalendarPlatformFactory {
    // Events from the ".ics" files of the application's "Calendars" folder, read
    // on a queue of their own on `pool`.
    [[nodiscard]] static CalendarPlatformDependencies live(CalendarPreferencesClient preferences, WorkerPool& pool,
                                                           MainExecutor& main);

    // The launcher's commands over `service`: today's (at most eight) and the
    // schedule's, mapped on the main thread with the preferred applications.
    [[nodiscard]] static LauncherCalendarClient launcherClient(std::shared_ptr<CalendarEventService> service);
};

} // namespace kestrovane
