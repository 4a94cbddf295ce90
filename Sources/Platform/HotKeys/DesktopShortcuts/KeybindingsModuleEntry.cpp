/*
 * Exports the factory through which the module's loader gets an owned GSettings reader; the
 * assertion breaks the build if its signature departs from the expected type.
 */
#include "Platform/HotKeys/DesktopShortcuts/GSettingsKeybindings.hpp"
#include "Platform/Modules/BackendModuleExport.hpp"
#include "Platform/Modules/KeybindingsBackendModule.hpp"

KESTROVANE_BACKEND_MODULE_FACTORY std::unique_ptr<kestrovane::DesktopKeybindings> kestrovaneMakeKeybindings() {
    return std::make_unique<kestrovane::GSettingsKeybindings>();
}

static_assert(std::is_same_v<decltype(kestrovaneMakeKeybindings), kestrovane::KeybindingsBackendModule::Factory>);
