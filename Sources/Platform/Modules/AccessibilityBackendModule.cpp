/*
 * Builds the shared module object on first use; the library loads only when its factory is
 * requested.
 */
#include "Platform/Modules/AccessibilityBackendModule.hpp"

namespace kestrovane {

BackendModule& AccessibilityBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

} // namespace kestrovane
