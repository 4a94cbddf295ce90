/*
 * Builds the fixed list of system commands for the launcher. Each command is written as a table
 * entry with its texts, icon, keywords, priority and action, and one helper turns entries into
 * launcher commands. Most actions are resolved against the given environment while the table is
 * built, so the list reflects what the desktop offered at that moment. Two tables with the
 * generated volume levels between them give the final order, which follows ascending priority.
 */
#include "ApplicationsFeature/LauncherSystemCommandCatalog.hpp"

#include "ApplicationsFeature/SystemCommandActions.hpp"
#include "ApplicationsFeature/SystemCommandEnvironment.hpp"
#include "KestrovaneCommandKit/LauncherBuiltInCommandIconCatalog.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>

namespace kestrovane::LauncherSystemCommandCatalog {
namespace {

namespace actions = SystemCommandActions;

// One row of the tables below. The members are filled by position, so reordering them or adding
// one in the middle means changing each row.
struct Entry {
    // The three texts are borrowed pointers and need storage that outlives the entry: string
    // literals in the tables, static arrays in volumeLevel.
    const char* id;
    const char* title;
    const char* subtitle;
    LauncherCommandIcon icon;
    std::vector<std::string> keywords;
    std::int64_t priority;
    CommandAction action;
    // Whether running the command closes the launcher. It stands last so that rows can leave it
    // out; the store, schedule, camera and clipboard rows set it to false.
    bool dismisses = true;
};

// Takes the entry by value, so callers can move a row in and its icon, keywords and action move on
// into the command without copies.
LauncherCommand command(Entry entry) {
    // A command this desktop cannot run keeps the launcher open, so its reason shows at once.
    const bool dismisses = entry.dismisses && !actions::isUnavailable(entry.action);
    // The action is moved into the command here, which is why the test for an unavailable action
    // has to be done before this statement.
    return LauncherCommand(LauncherCommandIdentity(entry.id, CommandCategory::system),
                           LauncherCommandPresentation{
                               .title = entry.title,
                               .subtitle = entry.subtitle,
                               .icon = std::move(entry.icon),
                               .accessory = {.text = "Command"},
                           },
                           LauncherCommandContent::Standard{}, std::nullopt,
                           LauncherCommandSearchMetadata(std::move(entry.keywords), entry.priority),
                           LauncherCommandExecution{std::move(entry.action), dismisses});
}

// Makes the row for one preset level, which must be 0, 25, 50, 75 or 100. Another value such as 30
// would pick the texts for 25 and still set 30, and 125 or more would index past the arrays.
Entry volumeLevel(const SystemCommandEnvironment& environment, int level, std::int64_t priority) {
    // Static because Entry keeps bare pointers to these strings: they must still exist after the
    // function returns. The order follows the levels, as in the titles below.
    static const std::string ids[] = {"system:volume-0", "system:volume-25", "system:volume-50", "system:volume-75",
                                      "system:volume-100"};
    static const std::string titles[] = {"Set Volume to 0%", "Set Volume to 25%", "Set Volume to 50%",
                                         "Set Volume to 75%", "Set Volume to 100%"};
    // Maps a level to its place in both arrays: 0 gives 0, 50 gives 2 and 100 gives 4.
    const auto index = static_cast<std::size_t>(level / 25);
    return {ids[index].c_str(),
            titles[index].c_str(),
            "Set audio output volume",
            {.systemImage = level == 0 ? "speaker.slash.fill" : "speaker.wave.2.fill"},
            {"volume", std::to_string(level), "sound", "audio", "system"},
            priority,
            actions::setVolume(environment, level)};
}

} // namespace

// Each call builds the list anew. A program installed or a service started later can change an
// action only through another call with an up-to-date environment.
std::vector<LauncherCommand> commands(const SystemCommandEnvironment& environment) {
    const auto& env = environment;
    // The rows up to the volume steps, with priorities 2 to 6 for the launcher's own features and
    // 10 to 20 for the computer and the audio output. Toggle Appearance and Toggle Hidden Files
    // share priority 15. A row whose action turns out to be unavailable stays in the list and
    // carries the reason as its action.
    std::vector<Entry> entries = {
        {"system:store",
         "Store",
         "Browse and install extensions in Kestrovane",
         LauncherBuiltInCommandIconCatalog::store,
         {"store", "extensions", "install", "marketplace"},
         2,
         CommandAction::OpenStore{},
         false},
        {"system:my-schedule",
         "My Schedule",
         "Browse upcoming calendar events",
         LauncherBuiltInCommandIconCatalog::schedule,
         {"schedule", "agenda", "calendar", "calendario", "event", "events", "eventos", "upcoming", "meetings",
          "reuniones", "my schedule"},
         3,
         CommandAction::OpenSchedule{},
         false},
        {"system:open-camera",
         "Open Camera",
         "Preview your camera before a call",
         LauncherBuiltInCommandIconCatalog::camera,
         {"camera", "webcam", "preview", "photo", "selfie", "video"},
         4,
         CommandAction::OpenCamera{},
         false},
        {"system:clipboard-history",
         "Clipboard History",
         "Browse recently copied text",
         LauncherBuiltInCommandIconCatalog::clipboardHistory,
         {"clipboard", "clip", "history", "copy", "copied", "paste", "text", "portapapeles", "copiado", "historial"},
         5,
         CommandAction::OpenClipboardHistory{},
         false},
        {"system:confetti",
         "Confetti",
         "Celebrate with confetti across every display",
         LauncherBuiltInCommandIconCatalog::confetti,
         {"confetti", "celebrate", "celebration", "party", "fiesta", "festejar"},
         6,
         LauncherConfettiIntent::intent()},

        {"system:lock-screen",
         "Lock Screen",
         "Require password before using this computer",
         {.systemImage = "lock.fill"},
         {"lock", "screen", "security", "system"},
         10,
         actions::lockScreen(env)},
        {"system:sleep",
         "Sleep",
         "Put this computer to sleep",
         {.systemImage = "moon.fill"},
         {"sleep", "suspend", "system"},
         11,
         actions::sleep(env)},
        {"system:show-desktop",
         "Show Desktop",
         "Reveal the desktop",
         {.systemImage = "rectangle.dashed"},
         {"desktop", "windows", "system"},
         12,
         actions::showDesktop(env)},
        {"system:start-screensaver",
         "Start Screen Saver",
         "Start the current screen saver",
         {.systemImage = "sparkles.tv.fill"},
         {"screen", "saver", "screensaver", "system"},
         13,
         actions::startScreenSaver(env)},
        {"system:turn-display-off",
         "Turn Display Off",
         "Turn off the displays without sleeping this computer",
         {.systemImage = "display"},
         {"display", "screen", "off", "sleep", "monitor", "system"},
         14,
         actions::turnDisplayOff(env)},
        {"system:toggle-appearance",
         "Toggle Appearance",
         "Switch between light and dark mode",
         {.systemImage = "circle.lefthalf.filled"},
         {"appearance", "dark", "light", "theme", "system"},
         15,
         actions::toggleAppearance(env)},
        {"system:toggle-hidden-files",
         "Toggle Hidden Files",
         "Show or hide hidden files in the file manager",
         {.systemImage = "eye.slash.fill"},
         {"hidden", "files", "finder", "dotfiles", "system"},
         15,
         actions::toggleHiddenFiles(env)},
        {"system:empty-trash",
         "Empty Trash",
         "Permanently empty the trash",
         {.systemImage = "trash.fill"},
         {"trash", "bin", "empty", "system"},
         16,
         actions::emptyTrash(env)},

        {"system:mute-volume",
         "Mute Volume",
         "Mute audio output",
         {.systemImage = "speaker.slash.fill"},
         {"mute", "volume", "sound", "audio", "system"},
         17,
         actions::muteVolume(env)},
        {"system:toggle-mute",
         "Toggle Mute",
         "Toggle audio output mute",
         {.systemImage = "speaker.slash"},
         {"toggle", "mute", "volume", "sound", "audio", "system"},
         18,
         actions::toggleMute(env)},
        {"system:volume-up",
         "Volume Up",
         "Increase audio output volume",
         {.systemImage = "speaker.wave.3.fill"},
         {"volume", "up", "sound", "audio", "system"},
         19,
         actions::volumeUp(env)},
        {"system:volume-down",
         "Volume Down",
         "Decrease audio output volume",
         {.systemImage = "speaker.wave.1.fill"},
         {"volume", "down", "sound", "audio", "system"},
         20,
         actions::volumeDown(env)},
    };
    // Adds the levels 0, 25, 50, 75 and 100 with priorities 21 to 25, which fit exactly between
    // Volume Down at 20 and the next table's first row at 26. A further step would collide with
    // that row and run past the text arrays.
    for (int step = 0; step <= 4; ++step) {
        entries.push_back(volumeLevel(env, step * 25, 21 + step));
    }
    // A second table, so that the generated volume rows can sit between the two. Quitting
    // applications and ending the session have priorities from 70 to 91, well apart from the rows
    // before them.
    std::vector<Entry> rest = {
        {"system:hide-other-apps",
         "Hide All Apps Except Frontmost",
         "Focus the current app",
         {.systemImage = "rectangle.stack.badge.minus"},
         {"hide", "apps", "frontmost", "focus", "system"},
         26,
         actions::hideOtherApplications(env)},
        {"system:unhide-all-apps",
         "Unhide All Hidden Apps",
         "Show hidden running apps",
         {.systemImage = "rectangle.stack"},
         {"unhide", "show", "apps", "system"},
         27,
         actions::unhideAllApplications(env)},
        {"system:open-trash",
         "Open Trash",
         "Open the trash",
         {.systemImage = "trash"},
         {"trash", "finder", "system"},
         28,
         actions::openTrash(env)},
        {"system:eject-all-disks",
         "Eject All Disks",
         "Safely eject mounted removable disks",
         {.systemImage = "eject.fill"},
         {"eject", "disk", "drive", "system"},
         29,
         actions::ejectAllDisks(env)},
        {"system:quit-all-apps",
         "Quit All Applications",
         "Ask visible apps to quit",
         {.systemImage = "xmark.circle.fill"},
         {"quit", "all", "apps", "applications", "system"},
         70,
         actions::quitAllApplications(env)},
        {"system:log-out",
         "Log Out",
         "Log out of the current user session",
         {.systemImage = "rectangle.portrait.and.arrow.right"},
         {"logout", "log", "out", "system"},
         80,
         actions::logOut(env)},
        {"system:restart",
         "Restart",
         "Restart this computer",
         {.systemImage = "arrow.clockwise.circle.fill"},
         {"restart", "reboot", "system"},
         90,
         actions::restart(env)},
        {"system:shut-down",
         "Shut Down",
         "Shut down this computer",
         {.systemImage = "power.circle.fill"},
         {"shutdown", "shut", "down", "power", "system"},
         91,
         actions::shutDown(env)},
    };
    std::vector<LauncherCommand> result;
    // Room for both tables at once, so appending does not reallocate.
    result.reserve(entries.size() + rest.size());
    // Moving leaves the rows emptied of their icons, keywords and actions, so neither table may be
    // read after its loop.
    for (auto& entry : entries) {
        result.push_back(command(std::move(entry)));
    }
    // Runs second to keep the order: hiding other applications follows the volume levels, and
    // shutting down comes last.
    for (auto& entry : rest) {
        result.push_back(command(std::move(entry)));
    }
    return result;
}

} // namespace kestrovane::LauncherSystemCommandCatalog
