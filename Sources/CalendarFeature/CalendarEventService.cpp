/*
 * Passes calendar requests to the worker and brings its replies back to the main thread. Both
 * event queries share one path: read the preferences, ask for access, work out the range of days,
 * then query the worker. Preferences are those at the time of the call, while the local calendar
 * is fetched only once access is granted.
 */
#include "CalendarFeature/CalendarEventService.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/ReplyOnMain.hpp"

#include <algorithm>
#include <limits>

namespace kestrovane {

CalendarEventService::CalendarEventService(CalendarPreferencesClient preferences,
                                           std::shared_ptr<CalendarEventWorking> worker, MainExecutor& main,
                                           std::function<LocalCalendar()> calendar)
    : preferences_(std::move(preferences)), worker_(std::move(worker)), main_(main), calendar_(std::move(calendar)) {}

void CalendarEventService::todayEvents(Time now, OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion) {
    load(
        now,
        [](const LocalCalendar& calendar, Time start) -> std::optional<Time> {
            const auto next = calendar.addingDays(start, 1);
            // Stops one second short of the next day's start, so that an event beginning at that
            // very moment does not overlap today's range.
            return next ? std::optional(*next - std::chrono::seconds(1)) : std::nullopt;
        },
        todayLimit, CalendarCommandStyle::today, std::move(completion));
}

void CalendarEventService::upcomingEvents(Time now, std::int64_t days, std::int64_t limit,
                                          OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion) {
    // Zero or negative days become one, and a count too large for int is capped instead of
    // wrapping in the cast.
    const auto span = static_cast<int>(std::clamp<std::int64_t>(days, 1, std::numeric_limits<int>::max()));
    load(
        now, [span](const LocalCalendar& calendar, Time start) { return calendar.addingDays(start, span); }, limit,
        CalendarCommandStyle::schedule, std::move(completion));
}

// The access reply holds a plain `this`, so the service must outlive requests still under way.
void CalendarEventService::load(Time now, std::function<std::optional<Time>(const LocalCalendar&, Time)> end,
                                std::int64_t limit, CalendarCommandStyle style,
                                OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion) {
    auto preferences = preferences_.load();
    if (!preferences.isEnabled) {
        // Posted rather than called, so the completion does not run inside the call here either.
        main_.post([completion = std::move(completion)]() mutable { completion({}); });
        return;
    }
    worker_->requestAccessIfNeeded(
        replyOnMain<bool>(main_, [this, now, end = std::move(end), limit, style, preferences = std::move(preferences),
                                  completion = std::move(completion)](bool granted) mutable {
            if (!granted) {
                completion({});
                return;
            }
            const auto calendar = calendar_();
            const auto start = calendar.startOfDay(now).value_or(now);
            auto last = end(calendar, start);
            // Without an end the schedule is empty, whereas today's list falls back to a range
            // that ends at `now`.
            if (!last && style == CalendarCommandStyle::schedule) {
                completion({});
                return;
            }
            worker_->events(start, last.value_or(now), now, limit, style, {preferences},
                            replyOnMain<std::vector<CalendarEventSnapshot>>(main_, std::move(completion)));
        }));
}

void CalendarEventService::requestAccess(OnceCallable<void(bool)> completion) {
    worker_->requestAccessIfNeeded(replyOnMain<bool>(main_, std::move(completion)));
}

// Does not consult the preferences, so calendars can be listed while the feature is switched off.
void CalendarEventService::availableCalendars(OnceCallable<void(std::vector<CalendarInfo>)> completion) {
    worker_->availableCalendars(replyOnMain<std::vector<CalendarInfo>>(main_, std::move(completion)));
}

} // namespace kestrovane
