/*
 * Keeps one process-wide module for reading desktop keybindings and makes readers through its
 * factory; a module error is logged and turned into null, which callers must check.
 */
#include "Platform/Onboarding/KeybindingsBackendModule.hpp"

#include "KestrovaneShared/Logger.hpp"

namespace kestrovane {

BackendModule& KeybindingsBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

std::unique_ptr<DesktopKeybindings> KeybindingsBackendModule::keybindings(BackendModule& module) {
    try {
        return module.factory<Factory>()();
    } catch (const BackendModuleError& error) {
        Logger("shortcuts").error(error.what());
        return nullptr;
    }
}

} // namespace kestrovane
