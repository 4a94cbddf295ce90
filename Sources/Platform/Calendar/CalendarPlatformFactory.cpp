#include "Platform/Calendar/CalendarPlatformFactory.hpp"

#include "KestrovaneShared/LocalCalendar.hpp"
#include "LauncherFeature/Calendar/LauncherCalendarEventMapper.hpp"
#include "Platform/Calendar/CalendarEventWorker.hpp"
#include "Platform/Calendar/IcsCalendarSource.hpp"

namespace kestrovane {
namespace {

// Maps the service's events into commands of `collection` once they arrive.
std::function<void(std::vector<CalendarEventSnapshot>)> mappedInto(const CalendarPreferences& preferences,
                                                                   LauncherCalendarCollection collection, WallTime now,
                                                                   CancellationToken token,
                                                                   LauncherCommandsCompletion completion) {
    return [defaultApp = preferences.defaultCalendarAppBundleID, browser = preferences.meetingBrowserBundleID,
            collection, now, token, completion = std::move(completion)](std::vector<CalendarEventSnapshot> events) {
        if (token.isCancelled()) {
            return;
        }
        const auto calendar = LocalCalendar::currentForUser();
        std::vector<LauncherCommand> commands;
        commands.reserve(events.size());
        for (const auto& event : events) {
            commands.push_back(
                LauncherCalendarEventMapper::command(event, collection, now, calendar, defaultApp, browser));
        }
        completion(std::move(commands));
    };
}

} // namespace

CalendarPlatformDependencies CalendarPlatformFactory::live(CalendarPreferencesClient preferences, WorkerPool& pool,
                                                           MainExecutor& main) {
    auto worker = std::make_shared<CalendarEventWorker>(
        std::make_shared<IcsCalendarSource>(IcsCalendarSource::defaultFolder()), pool);
    auto service = std::make_shared<CalendarEventService>(preferences, std::move(worker), main);
    return {.preferences = std::move(preferences), .launcher = launcherClient(service), .service = service};
}

LauncherCalendarClient CalendarPlatformFactory::launcherClient(std::shared_ptr<CalendarEventService> service) {
    return {
        .loadTodayCommands =
            [service](WallTime date, const CancellationToken& token, LauncherCommandsCompletion completion) {
                service->todayEvents(date, mappedInto(service->preferences().load(), LauncherCalendarCollection::today,
                                                      date, token, std::move(completion)));
            },
        .loadUpcomingCommands =
            [service](WallTime date, std::int64_t days, std::int64_t limit, const CancellationToken& token,
                      LauncherCommandsCompletion completion) {
                service->upcomingEvents(date, days, limit,
                                        mappedInto(service->preferences().load(), LauncherCalendarCollection::schedule,
                                                   date, token, std::move(completion)));
            },
    };
}

} // namespace kestrovane
