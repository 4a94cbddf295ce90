#pragma once

#include "CalendarFeature/CalendarSource.hpp"

#include <memory>

namespace kestrovane {

// The desktop's calendar store, Evolution Data Server: every enabled event
// calendar of its source registry, with the title, colour and account the
// desktop shows. Calendars are connected on first use and kept; all calls come
// from one queue at a time, so the store's objects are never shared across
// threads at once.
class EdsCalendarSource final : public CalendarSource {
public:
    EdsCalendarSource();
    ~EdsCalendarSource() override;
    EdsCalendarSource(const EdsCalendarSource&) = delete;
    EdsCalendarSource& operator=(const EdsCalendarSource&) = delete;

    [[nodiscard]] bool isAvailable() override;
    [[nodiscard]] std::vector<CalendarInfo> calendars() override;
    [[nodiscard]] std::vector<CalendarSourceEvent> events(CalendarEventWorking::Time from,
                                                          CalendarEventWorking::Time to,
                                                          const std::vector<CalendarInfo>& calendars) override;

private:
    struct Store;
    std::unique_ptr<Store> store_;
};

} // namespace kestrovane
