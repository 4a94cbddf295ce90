#pragma once

#include <string>
#include <vector>

namespace kestrovane {

// The parts of the process environment that decide which desktop entries a user
// has and which of them apply. Tests build one by hand over fixture trees.
struct XdgEnvironment {
    std::string home;
    std::string dataHome;                          // $XDG_DATA_HOME, or ~/.local/share
    std::vector<std::string> dataDirectories;      // $XDG_DATA_DIRS, or /usr/local/share:/usr/share
    std::vector<std::string> currentDesktops;      // $XDG_CURRENT_DESKTOP split at ":"
    std::string messagesLocale;                    // LC_ALL, else LC_MESSAGES, else LANG
    std::vector<std::string> executableSearchPath; // $PATH
    std::string configHome;                        // $XDG_CONFIG_HOME, or ~/.config
    std::vector<std::string> configDirectories;    // $XDG_CONFIG_DIRS, or /etc/xdg

    [[nodiscard]] static XdgEnvironment fromProcessEnvironment();

    // Where applications live, most important first: the user's folder, then each data
    // folder, then the flatpak and snap exports that the session did not list itself.
    [[nodiscard]] std::vector<std::string> applicationDirectories() const;

    // Whether `program` (a path, or a name looked up in the search path) is an executable file.
    [[nodiscard]] bool canExecute(const std::string& program) const;
};

} // namespace kestrovane
