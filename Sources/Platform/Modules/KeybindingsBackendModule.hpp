#pragma once

#include "Platform/Modules/BackendModule.hpp"
#include "Platform/Modules/DesktopKeybindings.hpp"

#include <memory>

namespace kestrovane {

// The desktop settings' back-end module, kestrovane-gsettings: GIO and its libraries.
namespace KeybindingsBackendModule {

// The keybindings of the desktop's installed schemas and settings.
using Factory = std::unique_ptr<DesktopKeybindings>();

inline const BackendModuleDescription description{
    .title = "desktop settings", .fileName = "kestrovane-gsettings.so", .factorySymbol = "kestrovaneMakeKeybindings"};

// The process's one, found where the program's modules live.
[[nodiscard]] BackendModule& live();

// The desktop's keybindings, read through `module`; none, with the missing module
// logged once, without it.
[[nodiscard]] std::unique_ptr<DesktopKeybindings> keybindings(BackendModule& module);

} // namespace KeybindingsBackendModule
} // namespace kestrovane
