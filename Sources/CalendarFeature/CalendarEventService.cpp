#include "CalendarFeature/CalendarEventService.hpp"

#include "KestrovaneShared/MainExecutor.hpp"

#include <algorithm>
#include <limits>

namespace kestrovane {

CalendarEventService::CalendarEventService(CalendarPreferencesClient preferences,
                                           std::shared_ptr<CalendarEventWorking> worker, MainExecutor& main,
                                           std::function<LocalCalendar()> calendar)
    : preferences_(std::move(preferences)), worker_(std::move(worker)), main_(main), calendar_(std::move(calendar)) {}

template <typename Result>
std::function<void(Result)> CalendarEventService::onMain(std::function<void(Result)> completion) {
    return [&main = main_, completion = std::move(completion)](Result result) {
        main.post([completion, result = std::move(result)] { completion(result); });
    };
}

void CalendarEventService::todayEvents(Time now, std::function<void(std::vector<CalendarEventSnapshot>)> completion) {
    load(
        now,
        [](const LocalCalendar& calendar, Time start) -> std::optional<Time> {
            const auto next = calendar.addingDays(start, 1);
            return next ? std::optional(*next - std::chrono::seconds(1)) : std::nullopt;
        },
        todayLimit, CalendarCommandStyle::today, std::move(completion));
}

void CalendarEventService::upcomingEvents(Time now, std::int64_t days, std::int64_t limit,
                                          std::function<void(std::vector<CalendarEventSnapshot>)> completion) {
    const auto span = static_cast<int>(std::clamp<std::int64_t>(days, 1, std::numeric_limits<int>::max()));
    load(
        now, [span](const LocalCalendar& calendar, Time start) { return calendar.addingDays(start, span); }, limit,
        CalendarCommandStyle::schedule, std::move(completion));
}

void CalendarEventService::load(Time now, std::function<std::optional<Time>(const LocalCalendar&, Time)> end,
                                std::int64_t limit, CalendarCommandStyle style,
                                std::function<void(std::vector<CalendarEventSnapshot>)> completion) {
    auto preferences = preferences_.load();
    if (!preferences.isEnabled) {
        main_.post([completion = std::move(completion)] { completion({}); });
        return;
    }
    worker_->requestAccessIfNeeded(
        onMain<bool>([this, now, end = std::move(end), limit, style, preferences = std::move(preferences),
                      completion = std::move(completion)](bool granted) {
            if (!granted) {
                completion({});
                return;
            }
            const auto calendar = calendar_();
            const auto start = calendar.startOfDay(now).value_or(now);
            auto last = end(calendar, start);
            if (!last && style == CalendarCommandStyle::schedule) {
                completion({});
                return;
            }
            worker_->events(start, last.value_or(now), now, limit, style, {preferences},
                            onMain<std::vector<CalendarEventSnapshot>>(completion));
        }));
}

void CalendarEventService::requestAccess(std::function<void(bool)> completion) {
    worker_->requestAccessIfNeeded(onMain<bool>(std::move(completion)));
}

void CalendarEventService::availableCalendars(std::function<void(std::vector<CalendarInfo>)> completion) {
    worker_->availableCalendars(onMain<std::vector<CalendarInfo>>(std::move(completion)));
}

} // namespace kestrovane
