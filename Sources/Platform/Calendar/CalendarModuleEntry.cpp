/*
 * Builds the calendar source for a store kind behind one exported function, which the module
 * description names by string.
 */
#include "Platform/Calendar/CalendarBackendModule.hpp"
#include "Platform/Calendar/EdsCalendarSource.hpp"
#include "Platform/Calendar/IcsCalendarSource.hpp"
#include "Platform/Modules/BackendModuleExport.hpp"

KESTROVANE_BACKEND_MODULE_FACTORY std::unique_ptr<kestrovane::CalendarSource>
kestrovaneMakeCalendarSource(kestrovane::CalendarStore::Kind kind, const std::filesystem::path& icsFolder) {
    if (kind == kestrovane::CalendarStore::Kind::evolutionDataServer) {
        return std::make_unique<kestrovane::EdsCalendarSource>();
    }
    // Any kind but Evolution Data Server lands here; the folder matters to this source alone.
    return std::make_unique<kestrovane::IcsCalendarSource>(icsFolder);
}

// A name in a string carries no type, so a signature drifting from `Factory` has to stop the build
// here.
static_assert(std::is_same_v<decltype(kestrovaneMakeCalendarSource), kestrovane::CalendarBackendModule::Factory>);
