#pragma once

#include <string>
#include <vector>

namespace kestrovane {

class LauncherCommand;

// An application the desktop lists, as the launcher needs it. The entry file's path
// stands for the application everywhere: id, usage key, icon and what is launched.
struct InstalledApplication {
    std::string path;                  // the desktop entry's absolute path
    std::string desktopFileID;         // "org.gnome.Nautilus.desktop"
    std::string localizedName;         // `Name` in the user's language
    std::string name;                  // `Name` as written
    std::string executableName;        // the program `Exec` runs, without folder
    std::string fileStem;              // the entry's file name without ".desktop"
    std::string genericName;           // `GenericName` in the user's language
    std::vector<std::string> keywords; // `Keywords` in the user's language

    bool operator==(const InstalledApplication&) const = default;
};

namespace InstalledApplicationMapper {

// "Application" rows titled by the first non-blank of the localized name, the name,
// the program and the file name; found also by the desktop-file id, the program, the
// file name, the generic name and the entry's keywords; launched through their
// entry; priority 40.
[[nodiscard]] LauncherCommand command(const InstalledApplication& application);

// One command per application, by title in the user's collation; equal titles keep
// the order given.
[[nodiscard]] std::vector<LauncherCommand> commands(const std::vector<InstalledApplication>& applications);

} // namespace InstalledApplicationMapper
} // namespace kestrovane
