#pragma once

#include <string>
#include <vector>

namespace kestrovane {

// Which icon theme the user chose in the desktop's settings.
struct DesktopIconThemeSetting {
    std::string configHome; // $XDG_CONFIG_HOME, or ~/.config
    std::string home;
    std::vector<std::string> currentDesktops; // $XDG_CURRENT_DESKTOP split at ":"

    [[nodiscard]] static DesktopIconThemeSetting fromProcessEnvironment();

    // The theme named in the settings files the desktops write (KDE's kdeglobals first
    // on KDE, then GTK 4, GTK 3 and GTK 2 settings); without one, the desktop's own
    // default: Breeze on KDE, Adwaita elsewhere.
    [[nodiscard]] std::string themeName() const;
};

} // namespace kestrovane
