/*
 * Forwards each calendar request to a source built by the calendar module's factory, which
 * loaded() fetches the first time one is needed. The public methods share that one source and
 * answer false or an empty list when there is none.
 */
#include "Platform/Calendar/LoadedCalendarSource.hpp"

#include "KestrovaneShared/Logger.hpp"
#include "Platform/Calendar/CalendarBackendModule.hpp"
#include "Platform/Modules/BackendModule.hpp"

namespace kestrovane {

LoadedCalendarSource::LoadedCalendarSource(BackendModule& module, CalendarStore store)
    : module_(module), store_(std::move(store)) {}

LoadedCalendarSource::~LoadedCalendarSource() = default;

CalendarSource* LoadedCalendarSource::loaded() {
    if (!hasTriedLoading_) {
        // Set before the attempt, so a failed load is logged once and not tried again for the life
        // of this object; source_ then stays null and later calls get null at once.
        hasTriedLoading_ = true;
        try {
            source_ = module_.factory<CalendarBackendModule::Factory>()(store_.kind, store_.icsFolder);
        } catch (const BackendModuleError& error) {
            Logger("calendar").error(error.what());
        }
    }
    return source_.get();
}

bool LoadedCalendarSource::isAvailable() {
    auto* source = loaded();
    return source && source->isAvailable();
}

std::vector<CalendarInfo> LoadedCalendarSource::calendars() {
    auto* source = loaded();
    return source ? source->calendars() : std::vector<CalendarInfo>{};
}

std::vector<CalendarSourceEvent> LoadedCalendarSource::events(CalendarEventWorking::Time from,
                                                              CalendarEventWorking::Time to,
                                                              const std::vector<CalendarInfo>& calendars) {
    auto* source = loaded();
    return source ? source->events(from, to, calendars) : std::vector<CalendarSourceEvent>{};
}

} // namespace kestrovane
