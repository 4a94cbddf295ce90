#pragma once

#include "Platform/DesktopEntry/DesktopApplication.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

struct XdgEnvironment;

// The applications a user sees in the desktop's menus, found the way the desktop
// finds them: earlier folders win per desktop-file id, and only then do `Hidden`,
// `NoDisplay`, `OnlyShowIn`/`NotShowIn` and `TryExec` apply, so a user's hiding copy
// hides the system's entry.
class DesktopApplicationCatalog {
public:
    // Scans the environment's application folders afresh; folders that are missing or
    // unreadable contribute nothing. Entries come in folder order, then by id.
    [[nodiscard]] static std::vector<DesktopApplication> scan(const XdgEnvironment& environment);
    [[nodiscard]] static std::vector<DesktopApplication> scan(const std::vector<std::string>& directories,
                                                              const XdgEnvironment& environment);

    // The application of one desktop-file id ("org.gnome.Calendar.desktop"), as `scan`
    // would list it, reading only the files that could hold that id.
    [[nodiscard]] static std::optional<DesktopApplication> find(const std::string& desktopFileID,
                                                                const XdgEnvironment& environment);
    [[nodiscard]] static std::optional<DesktopApplication> find(const std::string& desktopFileID,
                                                                const std::vector<std::string>& directories,
                                                                const XdgEnvironment& environment);
};

} // namespace kestrovane
