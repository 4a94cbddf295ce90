/*
 * Resolves an icon to a file in stages, each tried only when the one before found nothing. An
 * absolute path is merely checked, while a name goes through the themes, then the bare base
 * folders, then the same stages again without its extension. Themes come from a cache that is
 * filled on demand under a mutex and shared by concurrent lookups.
 */
#include "Platform/Icons/XdgIconLookup.hpp"

#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Icons/XdgIconFiles.hpp"

#include <set>

namespace kestrovane {

namespace {

constexpr const char* fallbackTheme = "hicolor";

bool hasSuffix(const std::string& text, std::string_view suffix) {
    // The strict ">" means a name that is only ".png" has no suffix, so stripping one never leaves
    // an empty name.
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

XdgIconLookup::XdgIconLookup(std::vector<std::string> baseDirectories, std::string themeName)
    : baseDirectories_(std::move(baseDirectories)), themeName_(std::move(themeName)) {}

std::vector<std::string> XdgIconLookup::baseDirectories(const XdgEnvironment& environment) {
    std::vector<std::string> directories;
    // With an empty home the path would become "/.icons" at the root.
    if (!environment.home.empty()) {
        directories.push_back(environment.home + "/.icons");
    }
    directories.push_back(environment.dataHome + "/icons");
    for (const auto& data : environment.dataDirectories) {
        directories.push_back(data + "/icons");
    }
    directories.push_back(environment.dataHome + "/flatpak/exports/share/icons");
    directories.push_back("/var/lib/flatpak/exports/share/icons");
    directories.push_back("/usr/share/pixmaps");
    return directories;
}

std::optional<std::string> XdgIconLookup::iconFile(const std::string& icon, int size) const {
    if (icon.empty()) {
        return std::nullopt;
    }
    if (icon.front() == '/') {
        return XdgIconFiles::isRegularFile(icon) ? std::optional<std::string>(icon) : std::nullopt;
    }
    // Names are joined to folder paths below, where a slash could lead out of the folder being
    // searched.
    if (icon.find('/') != std::string::npos) {
        return std::nullopt;
    }
    if (auto file = themedIconFile(icon, size)) {
        return file;
    }
    if (auto file = unthemedIconFile(icon)) {
        return file;
    }
    // Some entries name their icon with its extension; the naming rules say not to.
    for (const char* extension : XdgIconFiles::extensions) {
        if (hasSuffix(icon, extension)) {
            // The full name was tried first, so a dot that belongs to it does no harm. Each retry
            // is shorter, so the recursion ends: "viewer.png" is looked up again as "viewer".
            return iconFile(icon.substr(0, icon.size() - std::string_view(extension).size()), size);
        }
    }
    return std::nullopt;
}

std::optional<std::string> XdgIconLookup::themedIconFile(const std::string& icon, int size) const {
    std::set<std::string> visited;
    std::vector<std::string> pending{themeName_};
    // Depth first through the inheritance, hicolor last whatever the themes say.
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        // hicolor is skipped here even when it is inherited or is the chosen theme, as it gets its
        // turn after the loop. The visited set ends the walk when themes inherit each other.
        if (name == fallbackTheme || !visited.insert(name).second) {
            continue;
        }
        if (const auto* found = theme(name)) {
            if (auto file = found->iconFile(icon, size, 1)) {
                return file;
            }
            // Parents go in reversed because the last one pushed is taken next: for parents A and
            // B, B is pushed before A, so A and its ancestors are searched before B.
            pending.insert(pending.end(), found->parents().rbegin(), found->parents().rend());
        }
    }
    if (const auto* hicolor = theme(fallbackTheme)) {
        return hicolor->iconFile(icon, size, 1);
    }
    return std::nullopt;
}

std::optional<std::string> XdgIconLookup::unthemedIconFile(const std::string& icon) const {
    for (const auto& base : baseDirectories_) {
        // The folder outranks the extension: an .xpm in an earlier base wins over a .png in a
        // later one.
        for (const char* extension : XdgIconFiles::extensions) {
            if (std::string file = base + "/" + icon + extension; XdgIconFiles::isRegularFile(file)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

const XdgIconTheme* XdgIconLookup::theme(const std::string& name) const {
    // The lock is held while a theme loads, so two threads do not read the same one twice. A
    // failed load is stored as an empty optional and not tried again.
    std::lock_guard lock(mutex_);
    auto found = themes_.find(name);
    if (found == themes_.end()) {
        found = themes_.emplace(name, XdgIconTheme::load(name, baseDirectories_)).first;
    }
    // The pointer is used after the lock is released. That holds because map entries do not move
    // when others are added, and entries are neither removed nor changed.
    return found->second ? &*found->second : nullptr;
}

} // namespace kestrovane
