#pragma once

#include "OnboardingFeature/ShortcutSetupClient.hpp"

#include <string>

namespace kestrovane {

// The launcher's Ctrl+Space on GNOME's Wayland session, where no application may take
// a global key: a custom keyboard shortcut of the desktop runs this program again, and
// that start hands the press to the running instance. Written only when the user asks
// for it in the shortcut setup. Main thread.
namespace GnomeLauncherShortcut {

// GNOME named in XDG_CURRENT_DESKTOP on a Wayland session.
[[nodiscard]] bool appliesToSession();
// This program's absolute path: what the shortcut runs.
[[nodiscard]] std::string programPath();
// Whether the desktop's shortcut exists and runs this program.
[[nodiscard]] bool isBound();
// Makes the shortcut, or points an earlier one of ours at this program.
[[nodiscard]] DesktopShortcutBinding bind();

} // namespace GnomeLauncherShortcut
} // namespace kestrovane
