#pragma once

#include "CalendarFeature/CalendarEventWorking.hpp"
#include "CalendarFeature/CalendarPreferences.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

class MainExecutor;

// The calendar loads the launcher, settings and onboarding ask for: the
// preferences applied, days cut in the local calendar, the worker asked. Lives
// on the main thread; every completion runs there. A switched-off feature or a
// missing store gives empty lists.
class CalendarEventService {
public:
    using Time = CalendarEventWorking::Time;
    static constexpr std::int64_t todayLimit = 8;

    CalendarEventService(CalendarPreferencesClient preferences, std::shared_ptr<CalendarEventWorking> worker,
                         MainExecutor& main, std::function<LocalCalendar()> calendar = &LocalCalendar::current);

    [[nodiscard]] const CalendarPreferencesClient& preferences() const { return preferences_; }

    // Today's events still worth showing, at most eight.
    void todayEvents(Time now, OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion);
    // The events from the start of today over `days` days (at least one), at most `limit`.
    void upcomingEvents(Time now, std::int64_t days, std::int64_t limit,
                        OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion);
    void requestAccess(OnceCallable<void(bool)> completion);
    void availableCalendars(OnceCallable<void(std::vector<CalendarInfo>)> completion);

private:
    void load(Time now, std::function<std::optional<Time>(const LocalCalendar&, Time)> end, std::int64_t limit,
              CalendarCommandStyle style, OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion);

    CalendarPreferencesClient preferences_;
    std::shared_ptr<CalendarEventWorking> worker_;
    MainExecutor& main_;
    std::function<LocalCalendar()> calendar_;
};

} // namespace kestrovane
