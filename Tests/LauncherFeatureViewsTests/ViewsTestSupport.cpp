/*
 * Supplies what the view tests share: the one GUI application of the process, and small builders
 * for list commands and menu actions whose remaining fields are empty or inert.
 */
#include "ViewsTestSupport.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QGuiApplication>

namespace kestrovane::ViewsTestSupport {

QGuiApplication& viewsTestApplication() {
    // Static because QGuiApplication keeps a reference to argc and uses argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt Quick cleans up after its own exit routines.
    static auto* application = [] {
        // Must run before the constructor, which is where Qt picks and loads its platform plugin.
        test::useOffscreenPlatformUnlessChosen();
        return new QGuiApplication(argc, argv);
    }();
    return *application;
}

LauncherCommand listCommand(const std::string& id, const std::string& title, const std::string& subtitle) {
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::applications),
                           LauncherCommandPresentation{.title = title, .subtitle = subtitle}, LauncherCommandContent(),
                           std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           LauncherCommandExecution{CommandAction::Noop{"ran"}, false});
}

// The ID doubles as the Noop's text, which lets a test tell from the command which action it came
// from.
LauncherAction menuAction(const std::string& id, const std::string& title,
                          std::optional<LauncherKeyboardShortcut> shortcut) {
    return {.id = id,
            .title = title,
            .subtitle = {},
            .systemImage = {},
            .iconPath = {},
            .iconTint = {},
            .shortcut = std::move(shortcut),
            .isActive = false,
            .commandAction = CommandAction::Noop{id},
            .dismissesLauncher = false,
            .startsNewSection = false};
}

} // namespace kestrovane::ViewsTestSupport
