#pragma once

#include "ApplicationsFeature/DesktopEntryExec.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class DesktopEntryFile;
struct XdgEnvironment;

// One launchable application entry (`Type=Application`) as the desktop describes it.
struct DesktopApplication {
    std::string desktopFileID;         // "kde4-foo.desktop" for applications/kde4/foo.desktop
    std::string path;                  // the entry file's absolute path
    std::string localizedName;         // `Name` in the user's language
    std::string name;                  // `Name` as written
    std::string genericName;           // `GenericName` in the user's language ("Web Browser")
    std::vector<std::string> keywords; // `Keywords` in the user's language
    std::string icon;
    DesktopEntryExec exec;
    bool terminal = false;
    std::optional<std::string> workingDirectory; // `Path`

    // The group of a desktop entry file that holds its keys.
    static inline const std::string entryGroup = "Desktop Entry";

    // The entry at `path`, or nothing when it is not a usable application: another type,
    // no name, an `Exec` that cannot be parsed, or a `TryExec` program that is missing.
    // `Hidden`, `NoDisplay` and the desktop filters are the catalogue's business, not this.
    [[nodiscard]] static std::optional<DesktopApplication> read(const std::string& path, std::string desktopFileID,
                                                                const XdgEnvironment& environment);
    [[nodiscard]] static std::optional<DesktopApplication> fromEntry(const DesktopEntryFile& file,
                                                                     const std::string& path, std::string desktopFileID,
                                                                     const XdgEnvironment& environment);

    // The name of the program `Exec` runs, without its folder.
    [[nodiscard]] std::string executableName() const;
    // The entry's file name without ".desktop".
    [[nodiscard]] std::string fileStem() const;

    // The argument vector that opens `targets` (none to just start it).
    [[nodiscard]] std::vector<std::string> commandLine(const std::vector<std::string>& targets = {}) const;
};

} // namespace kestrovane
