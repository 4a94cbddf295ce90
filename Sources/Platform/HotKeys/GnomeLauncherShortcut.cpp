/*
 * Lets a desktop keyboard shortcut start this executable, and reports whether it does. The queries
 * and the change each resolve the executable's path and obtain the live keybindings backend anew,
 * so nothing is cached between calls. Binding reduces the backend's finer outcomes to bound, held
 * elsewhere or failed.
 */
#include "Platform/HotKeys/GnomeLauncherShortcut.hpp"

#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Modules/KeybindingsBackendModule.hpp"
#include "Platform/Session/WaylandSession.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrovane::GnomeLauncherShortcut {

bool appliesToSession() {
    const auto desktops = XdgEnvironment::fromProcessEnvironment().currentDesktops;
    return WaylandSession::isActive() && std::ranges::find(desktops, "GNOME") != desktops.end();
}

std::string programPath() {
    std::error_code error;
    // With the error code overload a failed read throws nothing and yields an empty string, which
    // bind() turns into a failure before the backend is asked to write.
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

namespace {

std::unique_ptr<DesktopKeybindings> desktopKeybindings() {
    return KeybindingsBackendModule::keybindings(KeybindingsBackendModule::live());
}

} // namespace

bool isBound() {
    const auto keybindings = desktopKeybindings();
    return keybindings && keybindings->hasLauncherBinding(programPath());
}

DesktopShortcutBinding bind() {
    using Outcome = DesktopKeybindings::LauncherBindingResult::Outcome;
    const auto program = programPath();
    const auto keybindings = desktopKeybindings();
    if (program.empty() || !keybindings) {
        return {DesktopShortcutBinding::Outcome::failed};
    }
    const auto result = keybindings->bindLauncher(program);
    switch (result.outcome) {
    case Outcome::added:
    case Outcome::updated:
    case Outcome::unchanged:
        return {DesktopShortcutBinding::Outcome::bound};
    case Outcome::heldElsewhere:
        return {DesktopShortcutBinding::Outcome::heldElsewhere, result.holder};
    // Leaves the switch for the shared failure return below, as would an outcome not listed here.
    case Outcome::unsupported:
        break;
    }
    return {DesktopShortcutBinding::Outcome::failed};
}

} // namespace kestrovane::GnomeLauncherShortcut
