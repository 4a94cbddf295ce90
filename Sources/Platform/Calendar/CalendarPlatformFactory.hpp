#pragma once

#include "CalendarFeature/CalendarEventService.hpp"
#include "CalendarFeature/CalendarPreferences.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"
#include "SettingsFeature/SettingsCalendarClient.hpp"

#include <memory>

namespace kestrovane {

struct OpenerWatch;
class LocationPermissionService;
class MainExecutor;
class WorkerPool;

// The calendar's records for the rest of the application, over one service.
struct CalendarPlatformDependencies {
    CalendarPreferencesClient preferences;
    LauncherCalendarClient launcher;
    SettingsCalendarClient settings;
    OnboardingPermissionsClient onboardingPermissions;
};

// What the access records do besides asking the service.
struct CalendarAccessEffects {
    std::function<bool()> storeExists;
    // Answers why the place where calendars are added did not open.
    std::function<void(OnceCallable<void(std::optional<std::string> failure)>)> openStoreSettings;
    std::function<void()> openLocationSettings;
};

struct CalendarPlatformFactory {
    // Events from the desktop's calendar store or the ".ics" folder (whichever
    // `CalendarStore::live` picks), read on a queue of their own on `pool`.
    [[nodiscard]] static CalendarPlatformDependencies live(CalendarPreferencesClient preferences, WorkerPool& pool,
                                                           MainExecutor& main, const OpenerWatch& openers,
                                                           std::shared_ptr<LocationPermissionService> location);

    // The launcher's commands over `service`: today's (at most eight) and the
    // schedule's, mapped on the main thread with the preferred applications.
    [[nodiscard]] static LauncherCalendarClient launcherClient(std::shared_ptr<CalendarEventService> service);
    // A present store is connected; anything else is unavailable.
    [[nodiscard]] static SettingsCalendarClient settingsClient(std::shared_ptr<CalendarEventService> service,
                                                               CalendarAccessEffects effects);
    // A present store is authorized, a missing one restricted; location as the service reads it.
    [[nodiscard]] static OnboardingPermissionsClient
    onboardingPermissions(std::shared_ptr<CalendarEventService> service, CalendarAccessEffects effects,
                          std::shared_ptr<LocationPermissionService> location);
};

} // namespace kestrovane
