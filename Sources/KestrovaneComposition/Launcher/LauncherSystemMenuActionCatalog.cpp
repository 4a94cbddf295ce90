/*
 * Keeps the system menu's entries in one list that is built on the first call and handed out by
 * reference.
 */
#include "KestrovaneComposition/Launcher/LauncherSystemMenuActionCatalog.hpp"

namespace kestrovane::LauncherSystemMenuActionCatalog {

const std::vector<LauncherAction>& actions() {
    // A local static is built once even when threads race, and lives until the program exits, so
    // the returned reference stays valid.
    static const std::vector<LauncherAction> entries{
        LauncherAction{.id = "system:settings",
                       .title = "Settings",
                       .systemImage = "gearshape.fill",
                       .shortcut = LauncherKeyboardShortcut("Cmd ,"),
                       .commandAction = CommandAction::OpenSettings{}},
        LauncherAction{.id = "system:quit",
                       .title = "Quit Kestrovane",
                       .systemImage = "power",
                       .commandAction = CommandAction::QuitApplication{},
                       .dismissesLauncher = true},
    };
    return entries;
}

} // namespace kestrovane::LauncherSystemMenuActionCatalog
