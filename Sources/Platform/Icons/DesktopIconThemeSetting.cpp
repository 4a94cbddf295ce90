/*
 * Finds the icon theme's name by reading the settings files that KDE and GTK write.
 * fromProcessEnvironment() collects the directories and desktop names, and themeName() then tries
 * the files in turn until one names a theme. Files are read again on each call, so a changed
 * setting shows up the next time.
 */
#include "Platform/Icons/DesktopIconThemeSetting.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

namespace kestrovane {

namespace {

// An unreadable file, a missing key and an empty value all give nullopt, so the caller moves on to
// its next source.
std::optional<std::string> keyFileValue(const std::string& path, const char* group, const char* key) {
    const auto file = DesktopEntryFile::read(path);
    auto value = file ? file->string(group, key) : std::nullopt;
    return value && !value->empty() ? value : std::nullopt;
}

// GTK 2 keeps `gtk-icon-theme-name = "Name"` in an rc file, outside any group.
std::optional<std::string> gtk2ThemeName(const std::string& path) {
    std::ifstream stream(path);
    std::string line;
    while (std::getline(stream, line)) {
        const auto equals = line.find('=');
        // 19 is the length of the key; comparing from column 0 skips commented-out and indented
        // lines.
        if (equals == std::string::npos || line.compare(0, 19, "gtk-icon-theme-name") != 0) {
            continue;
        }
        // From `gtk-icon-theme-name = "Adwaita"` this leaves ` "Adwaita"`, and the erase below
        // reduces it to `Adwaita`.
        std::string value = line.substr(equals + 1);
        std::erase_if(value, [](char character) { return character == '"' || character == ' ' || character == '\t'; });
        if (!value.empty()) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

DesktopIconThemeSetting DesktopIconThemeSetting::fromProcessEnvironment() {
    const auto environment = XdgEnvironment::fromProcessEnvironment();
    DesktopIconThemeSetting setting;
    setting.home = environment.home;
    setting.currentDesktops = environment.currentDesktops;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // The XDG rules accept absolute paths only, so an unset, empty or relative value falls back to
    // ~/.config.
    setting.configHome = configHome != nullptr && configHome[0] == '/' ? configHome : environment.home + "/.config";
    return setting;
}

std::string DesktopIconThemeSetting::themeName() const {
    const bool onKDE = std::find(currentDesktops.begin(), currentDesktops.end(), "KDE") != currentDesktops.end();
    auto kde = [this] { return keyFileValue(configHome + "/kdeglobals", "Icons", "Theme"); };
    // Held as functions so that a file is opened only when the earlier sources gave nothing. `kde`
    // closes the list for desktops other than KDE, where kdeglobals is the last resort.
    const std::vector<std::function<std::optional<std::string>()>> sources = {
        [&] { return onKDE ? kde() : std::nullopt; },
        [this] { return keyFileValue(configHome + "/gtk-4.0/settings.ini", "Settings", "gtk-icon-theme-name"); },
        [this] { return keyFileValue(configHome + "/gtk-3.0/settings.ini", "Settings", "gtk-icon-theme-name"); },
        [this] { return gtk2ThemeName(home + "/.gtkrc-2.0"); },
        kde,
    };
    for (const auto& source : sources) {
        if (auto name = source()) {
            return *name;
        }
    }
    return onKDE ? "breeze" : "Adwaita";
}

} // namespace kestrovane
