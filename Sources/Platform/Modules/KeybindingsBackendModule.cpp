/*
 * Gives access to the desktop's shortcuts through a module loaded on first use.
 */
#include "Platform/Modules/KeybindingsBackendModule.hpp"

namespace kestrovane {

BackendModule& KeybindingsBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

std::unique_ptr<DesktopKeybindings> KeybindingsBackendModule::keybindings(BackendModule& module) {
    auto* make = module.factoryOrNull<Factory>("shortcuts");
    // Each call makes a new object owned by the caller, who must handle null.
    return make ? make() : nullptr;
}

} // namespace kestrovane
