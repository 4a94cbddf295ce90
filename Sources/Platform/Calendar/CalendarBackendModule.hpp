#pragma once

#include "Platform/Calendar/CalendarStore.hpp"
#include "Platform/Modules/BackendModule.hpp"

#include <filesystem>
#include <memory>

namespace kestrovane {

class CalendarSource;

// The calendar stores' back-end module, kestrovane-calendar: Evolution Data Server
// and ".ics" folders over libecal and libical.
namespace CalendarBackendModule {

// The source reading `store`.
using Factory = std::unique_ptr<CalendarSource>(CalendarStore::Kind kind, const std::filesystem::path& icsFolder);

inline const BackendModuleDescription description{
    .title = "calendar", .fileName = "kestrovane-calendar.so", .factorySymbol = "kestrovaneMakeCalendarSource"};

// The process's one, found where the program's modules live.
[[nodiscard]] BackendModule& live();

} // namespace CalendarBackendModule
} // namespace kestrovane
