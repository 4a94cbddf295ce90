/*
 * Builds the process's one module object on the first call, from `description`.
 */
#include "Platform/Calendar/CalendarBackendModule.hpp"

namespace kestrovane {

BackendModule& CalendarBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

} // namespace kestrovane
