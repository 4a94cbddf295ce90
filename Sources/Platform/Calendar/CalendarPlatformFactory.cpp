/*
 * Wires one calendar service into the records that the launcher, settings and onboarding call.
 * `live` picks the store, puts a worker over its source on the pool, and gives the same service to
 * the three client builders, whose lambdas share its ownership. Whether access exists is answered
 * from the store itself, without the service. Events and calendars are read through the service,
 * and completions convert them into the callers' types before passing them on.
 */
#include "Platform/Calendar/CalendarPlatformFactory.hpp"

#include "CalendarFeature/CalendarEventWorker.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"
#include "LauncherFeature/Calendar/LauncherCalendarEventMapper.hpp"
#include "Platform/Calendar/CalendarStore.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"
#include "WeatherFeature/LocationPermissionService.hpp"

namespace kestrovane {
namespace {

// Maps the service's events into commands of `collection` once they arrive.
OnceCallable<void(std::vector<CalendarEventSnapshot>)> mappedInto(const CalendarPreferences& preferences,
                                                                  LauncherCalendarCollection collection, WallTime now,
                                                                  CancellationToken token,
                                                                  LauncherCommandsCompletion completion) {
    // The preferred applications are copied when the load starts, so a preference changed while it
    // runs shows only from the next load on.
    return
        [defaultApp = preferences.defaultCalendarAppBundleID, browser = preferences.meetingBrowserBundleID, collection,
         now, token, completion = std::move(completion)](std::vector<CalendarEventSnapshot> events) mutable {
            // A cancelled load drops its completion without calling it, so a caller that cancels
            // must not wait for an answer.
            if (token.isCancelled()) {
                return;
            }
            // Read once per load, when the events arrive, so that one list is mapped with one
            // calendar. `now` is older: it is the date the load was asked for.
            const auto calendar = LocalCalendar::currentForUser();
            std::vector<LauncherCommand> commands;
            commands.reserve(events.size());
            for (const auto& event : events) {
                commands.push_back(
                    LauncherCalendarEventMapper::command(event, collection, now, calendar, defaultApp, browser));
            }
            // No events still complete the load, with an empty list.
            completion(std::move(commands));
        };
}

} // namespace

CalendarPlatformDependencies CalendarPlatformFactory::live(CalendarPreferencesClient preferences, WorkerPool& pool,
                                                           MainExecutor& main, const OpenerWatch& openers,
                                                           std::shared_ptr<LocationPermissionService> location) {
    // The choice of store is made once: the lambdas below hold copies of it, so a different store
    // is picked up only by calling `live` again.
    const auto store = CalendarStore::live();
    auto worker = std::make_shared<CalendarEventWorker>(store.makeSource(), pool);
    // `preferences` is passed without a move because the returned record needs it too, at the end
    // of this method.
    auto service = std::make_shared<CalendarEventService>(preferences, std::move(worker), main);
    const auto run = CalendarStore::liveProgramRunner();
    const CalendarAccessEffects effects{
        .storeExists = [store] { return store.exists(); },
        .openStoreSettings =
            [store, openers, run](OnceCallable<void(std::optional<std::string>)> answer) {
                // `openers` came in as a reference but is captured as a copy, so this lambda may
                // run after the caller's object is gone.
                store.openSettings(openers, run, std::move(answer));
            },
        .openLocationSettings = [run] { openLocationSettings(run); },
    };
    auto settings = settingsClient(service, effects);
    // `settingsClient` knows the service and the effects but not the store, so the folder's path
    // is filled in afterwards. A client built by calling `settingsClient` directly does not get
    // it.
    settings.calendarFolderDisplayPath = store.icsFolderDisplayPath();
    return {.preferences = std::move(preferences),
            .launcher = launcherClient(service),
            .settings = std::move(settings),
            .onboardingPermissions = onboardingPermissions(service, effects, std::move(location))};
}

LauncherCalendarClient CalendarPlatformFactory::launcherClient(std::shared_ptr<CalendarEventService> service) {
    return {
        .loadTodayCommands =
            [service](WallTime date, const CancellationToken& token, LauncherCommandsCompletion completion) {
                // Preferences are loaded anew for each request. `date` serves twice: it selects
                // the day and is the moment the commands are mapped against.
                service->todayEvents(date, mappedInto(service->preferences().load(), LauncherCalendarCollection::today,
                                                      date, token, std::move(completion)));
            },
        .loadUpcomingCommands =
            [service](WallTime date, std::int64_t days, std::int64_t limit, const CancellationToken& token,
                      LauncherCommandsCompletion completion) {
                // `days` and `limit` reach the service as given. The mapping differs from today's
                // only in the collection, which marks the commands as the schedule's.
                service->upcomingEvents(date, days, limit,
                                        mappedInto(service->preferences().load(), LauncherCalendarCollection::schedule,
                                                   date, token, std::move(completion)));
            },
    };
}

SettingsCalendarClient CalendarPlatformFactory::settingsClient(std::shared_ptr<CalendarEventService> service,
                                                               CalendarAccessEffects effects) {
    return {
        .accessStatus =
            [storeExists = effects.storeExists] {
                // Asked again on each call and not remembered here, so the status can change
                // during the life of the client.
                return storeExists() ? SettingsCalendarAccessStatus::connected
                                     : SettingsCalendarAccessStatus::unavailable;
            },
        .requestAccess =
            [service](OnceCallable<void(bool)> completion) { service->requestAccess(std::move(completion)); },
        .availableCalendars =
            [service](OnceCallable<void(std::vector<SettingsCalendarDescriptor>)> completion) {
                // The completion can be called once only, so it is moved into the callback, which
                // has to be `mutable` to move the descriptors through it.
                service->availableCalendars(
                    [completion = std::move(completion)](std::vector<CalendarInfo> calendars) mutable {
                        std::vector<SettingsCalendarDescriptor> descriptors;
                        descriptors.reserve(calendars.size());
                        for (auto& calendar : calendars) {
                            // Bound before the moves below, which take the strings and the problem
                            // but leave the colour alone.
                            const auto& color = calendar.color;
                            // The calendars arrived by value and are dropped after this loop, so
                            // their strings can be moved out. The colour changes form, from named
                            // components to a list in the order red, green, blue, alpha.
                            descriptors.push_back({.id = std::move(calendar.id),
                                                   .title = std::move(calendar.title),
                                                   .sourceTitle = std::move(calendar.sourceTitle),
                                                   .color = {color.red, color.green, color.blue, color.alpha},
                                                   .readProblem = std::move(calendar.readProblem)});
                        }
                        completion(std::move(descriptors));
                    });
            },
        .openPrivacySettings = effects.openStoreSettings,
    };
}

OnboardingPermissionsClient
CalendarPlatformFactory::onboardingPermissions(std::shared_ptr<CalendarEventService> service,
                                               CalendarAccessEffects effects,
                                               std::shared_ptr<LocationPermissionService> location) {
    return {
        .calendarStatus =
            [storeExists = effects.storeExists] {
                // The calendar has just these two states: neither `notDetermined` nor `denied`
                // comes from here.
                return storeExists() ? OnboardingPermissionStatus::authorized : OnboardingPermissionStatus::restricted;
            },
        .requestCalendarAccess =
            [service](OnceCallable<void(bool)> completion) { service->requestAccess(std::move(completion)); },
        .locationStatus =
            [location] {
                // There is no `default`, so that compilers which check enum switches can point out
                // a status added later. `restricted` breaks out to the return below, which also
                // answers for a value that matches no case.
                switch (location->authorizationStatus()) {
                case LocationAuthorizationStatus::notDetermined:
                    return OnboardingPermissionStatus::notDetermined;
                case LocationAuthorizationStatus::denied:
                    return OnboardingPermissionStatus::denied;
                // Permission limited to the time in use counts as a full grant for onboarding.
                case LocationAuthorizationStatus::authorizedAlways:
                case LocationAuthorizationStatus::authorizedWhenInUse:
                    return OnboardingPermissionStatus::authorized;
                case LocationAuthorizationStatus::restricted:
                    break;
                }
                return OnboardingPermissionStatus::restricted;
            },
        .requestLocationAccess =
            [location](OnceCallable<void(bool)> completion) {
                location->requestAuthorizationAndWarmLocation(std::move(completion));
            },
        .openSystemSettings =
            [effects](OnboardingPermissionKind kind) {
                // Every kind other than the calendar opens the location settings, so a new kind
                // needs a branch of its own.
                if (kind == OnboardingPermissionKind::calendar) {
                    // Onboarding shows no button for it: nothing waits for the answer.
                    effects.openStoreSettings([](std::optional<std::string>) {});
                } else {
                    effects.openLocationSettings();
                }
            },
    };
}

} // namespace kestrovane
