#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class CalendarSource;
struct OpenerWatch;

// Starts a desktop program detached; false when it is not installed or did not start.
using DesktopProgramRunner = std::function<bool(const std::vector<std::string>& arguments)>;

// Where the calendars come from, chosen once at start-up: Evolution Data Server
// when its registry runs on the session bus, else the ".ics" files of one folder.
struct CalendarStore {
    enum class Kind { evolutionDataServer, icsFolder };

    Kind kind = Kind::icsFolder;
    std::filesystem::path icsFolder{};

    [[nodiscard]] static CalendarStore live();
    // Whether the desktop store's source registry runs on the session bus now.
    [[nodiscard]] static bool isDesktopStoreRunning();
    [[nodiscard]] static DesktopProgramRunner liveProgramRunner();

    // The store's source, read by the calendar reader started for each call.
    [[nodiscard]] std::shared_ptr<CalendarSource> makeSource() const;
    // Whether there is a store to read: the desktop's, or at least one ".ics" file.
    // Nothing asks the user, so this is the whole of the calendar access.
    [[nodiscard]] bool exists() const;
    // Where the user adds calendars: GNOME Settings' Online Accounts for the
    // desktop's store, else the folder (made private when missing) in the file
    // manager. Answers on the main thread why it did not open; nothing when it did.
    void openSettings(const OpenerWatch& openers, const DesktopProgramRunner& run,
                      OnceCallable<void(std::optional<std::string> failure)> answer) const;
    // The ".ics" folder as the user reads it: the home folder as "~", ending in "/".
    [[nodiscard]] std::string icsFolderDisplayPath() const;

    bool operator==(const CalendarStore&) const = default;
};

// GNOME Settings' location panel, where it is installed.
void openLocationSettings(const DesktopProgramRunner& run);

} // namespace kestrovane
