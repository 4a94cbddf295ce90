#include "Platform/HotKeys/GnomeLauncherShortcut.hpp"

#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/HotKeys/WaylandSession.hpp"
#include "Platform/Onboarding/GSettingsKeybindings.hpp"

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
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

bool isBound() {
    return GSettingsKeybindings().hasLauncherBinding(programPath());
}

DesktopShortcutBinding bind() {
    using Outcome = GSettingsKeybindings::LauncherBindingResult::Outcome;
    const auto program = programPath();
    if (program.empty()) {
        return {DesktopShortcutBinding::Outcome::failed};
    }
    const auto result = GSettingsKeybindings().bindLauncher(program);
    switch (result.outcome) {
    case Outcome::added:
    case Outcome::updated:
    case Outcome::unchanged:
        return {DesktopShortcutBinding::Outcome::bound};
    case Outcome::heldElsewhere:
        return {DesktopShortcutBinding::Outcome::heldElsewhere, result.holder};
    case Outcome::unsupported:
        break;
    }
    return {DesktopShortcutBinding::Outcome::failed};
}

} // namespace kestrovane::GnomeLauncherShortcut
