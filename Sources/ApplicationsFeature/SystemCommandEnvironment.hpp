#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace kestrovane {

// What the running desktop offers the built-in system commands: which programs are
// installed, which services answer on the session bus, and whether windows are X11
// ones. Read once per run; tests describe a desktop by hand.
struct SystemCommandEnvironment {
    std::map<std::string, std::string> programs; // program name to its absolute path
    std::set<std::string> sessionBusNames;       // owned or activatable well-known names
    std::set<std::string> currentDesktops;       // $XDG_CURRENT_DESKTOP entries, as written
    bool isX11 = false;
    std::string dataHome;          // $XDG_DATA_HOME, for the trash folder
    std::string launcherProcessID; // spared when all applications are asked to quit

    [[nodiscard]] std::optional<std::string> program(const std::string& name) const;
    [[nodiscard]] bool hasBusName(const std::string& name) const { return sessionBusNames.contains(name); }
    [[nodiscard]] bool isDesktop(const std::string& name) const { return currentDesktops.contains(name); }
};

} // namespace kestrovane
