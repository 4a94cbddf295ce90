#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class DesktopAccessibilitySetting;

// The desktop operations behind the shortcut setup's client. Main thread.
namespace ShortcutSetupPlatformClient {

// Reading the desktop's Settings needs the desktop's accessibility support on; where
// no such reading applies (`readsDesktopSettings` false) nothing is needed.
[[nodiscard]] bool guidancePermissionGranted(const DesktopAccessibilitySetting& accessibility,
                                             bool readsDesktopSettings);

// Switches the desktop's accessibility support on, and opens its settings when it stays
// off; false when neither happened.
[[nodiscard]] bool requestGuidancePermission(const DesktopAccessibilitySetting& accessibility);

// The keyboard settings program of the first of `currentDesktops` (XDG_CURRENT_DESKTOP's
// names) that has one: GNOME's, KDE Plasma's, Xfce's or MATE's.
[[nodiscard]] std::optional<std::vector<std::string>>
keyboardSettingsCommand(const std::vector<std::string>& currentDesktops);

// Whether this session's desktop has such a program.
[[nodiscard]] bool hasKeyboardSettings();

// Starts that program detached; false when the desktop has none or it did not start.
[[nodiscard]] bool openKeyboardSettings();

// Runs `handler` each time the application becomes active; the answer stops that.
[[nodiscard]] std::function<void()> observeReturnToApp(std::function<void()> handler);

} // namespace ShortcutSetupPlatformClient
} // namespace kestrovane
