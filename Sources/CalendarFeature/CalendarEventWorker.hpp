#pragma once

#include "CalendarFeature/CalendarEventWorking.hpp"
#include "CalendarFeature/CalendarSource.hpp"
#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Async/SerialWorkQueue.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <memory>
#include <optional>

namespace kestrovane {

class WorkerPool;

// The only code that reads the calendar store: every call runs on a serial
// queue of its own, so the store is never read from two threads.
class CalendarEventWorker final : public CalendarEventWorking {
public:
    CalendarEventWorker(std::shared_ptr<CalendarSource> source, WorkerPool& pool);

    void events(Time from, Time to, Time now, std::int64_t limit, CalendarCommandStyle style,
                CalendarQueryConfiguration configuration,
                OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion) override;
    void availableCalendars(OnceCallable<void(std::vector<CalendarInfo>)> completion) override;
    void requestAccessIfNeeded(OnceCallable<void(bool)> completion) override;

    // The query itself, on the calling thread.
    [[nodiscard]] static std::vector<CalendarEventSnapshot> events(CalendarSource& source, Time from, Time to, Time now,
                                                                   std::int64_t limit, CalendarCommandStyle style,
                                                                   const CalendarPreferences& preferences);
    [[nodiscard]] static CalendarEventSnapshot snapshot(const CalendarSourceEvent& event);
    // The event's own link, else the first meeting link written in its location, then its notes.
    [[nodiscard]] static std::optional<URL> meetingURL(const CalendarSourceEvent& event);
    [[nodiscard]] static std::vector<std::string> attendeeEmails(const CalendarSourceEvent& event);

private:
    std::shared_ptr<CalendarSource> source_;
    SerialWorkQueue queue_;
};

} // namespace kestrovane
