#pragma once

#include "Platform/Icons/XdgIconTheme.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

struct XdgEnvironment;

// Finds icon files the way the desktop does: in the user's icon theme and the themes
// it inherits from, then in hicolor, then unthemed in the base folders themselves
// (pixmaps among them). Themes are read once, on first use; thread-safe.
class XdgIconLookup {
public:
    // `baseDirectories` in search order: each holds theme folders and unthemed icons.
    XdgIconLookup(std::vector<std::string> baseDirectories, std::string themeName);

    // The file for `icon`, a name from the icon naming rules or an absolute path, at
    // about `size` pixels; nothing when no file exists.
    [[nodiscard]] std::optional<std::string> iconFile(const std::string& icon, int size) const;

    // ~/.icons, the icons folder of every data folder and of the flatpak exports, and
    // /usr/share/pixmaps.
    [[nodiscard]] static std::vector<std::string> baseDirectories(const XdgEnvironment& environment);

private:
    [[nodiscard]] std::optional<std::string> themedIconFile(const std::string& icon, int size) const;
    [[nodiscard]] std::optional<std::string> unthemedIconFile(const std::string& icon) const;
    [[nodiscard]] const XdgIconTheme* theme(const std::string& name) const;

    std::vector<std::string> baseDirectories_;
    std::string themeName_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::optional<XdgIconTheme>> themes_;
};

} // namespace kestrovane
