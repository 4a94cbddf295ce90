#pragma once

#include "CalendarFeature/CalendarSource.hpp"
#include "Platform/Calendar/CalendarStore.hpp"

#include <memory>

namespace kestrovane {

class BackendModule;

// The store's source from the calendar module, loaded on the first call (on the
// worker's queue, away from the UI). Without the module the store reads as
// unavailable and the log says which module is missing.
class LoadedCalendarSource final : public CalendarSource {
public:
    LoadedCalendarSource(BackendModule& module, CalendarStore store);
    ~LoadedCalendarSource() override;

    [[nodiscard]] bool isAvailable() override;
    [[nodiscard]] std::vector<CalendarInfo> calendars() override;
    [[nodiscard]] std::vector<CalendarSourceEvent> events(CalendarEventWorking::Time from,
                                                          CalendarEventWorking::Time to,
                                                          const std::vector<CalendarInfo>& calendars) override;

private:
    [[nodiscard]] CalendarSource* loaded();

    BackendModule& module_;
    const CalendarStore store_;
    std::unique_ptr<CalendarSource> source_;
    bool hasTriedLoading_ = false;
};

} // namespace kestrovane
