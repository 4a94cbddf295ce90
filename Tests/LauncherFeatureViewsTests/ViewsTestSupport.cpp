#include "ViewsTestSupport.hpp"

#include <QGuiApplication>

namespace kestrovane::ViewsTestSupport {

QGuiApplication& viewsTestApplication() {
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt Quick cleans up after its own exit routines.
    static auto* application = new QGuiApplication(argc, argv);
    return *application;
}

LauncherCommand listCommand(const std::string& id, const std::string& title, const std::string& subtitle) {
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::applications),
                           LauncherCommandPresentation{.title = title, .subtitle = subtitle}, LauncherCommandContent(),
                           std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           LauncherCommandExecution{CommandAction::Noop{"ran"}, false});
}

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

LauncherViewSource FakeLauncher::source() {
    return {
        .displayedCommands = [this] { return commands; },
        .selectedCommandID = [this] { return selectedID; },
        .query = [this] { return query; },
        .statusText = [this] { return status; },
        .menus = [this] { return menus; },
        .destination = [this] { return destination; },
        .executionFeedback = [this] { return feedback; },
        .scopeSearchPlaceholder = [this] { return scopeSearchPlaceholder; },
        .setQuery = [this](std::string text) { writtenQueries.push_back(std::move(text)); },
        .handleIntent =
            [this](const LauncherKeyIntent& intent, std::function<void()> dismissAfterRun) {
                intents.push_back(intent);
                dismissAfterRun();
                return true;
            },
        .observe =
            [this](std::function<void()> refresh) {
                changed = std::move(refresh);
                std::vector<SignalConnection> connections;
                connections.emplace_back([this] { changed = [] {}; });
                return connections;
            },
    };
}

} // namespace kestrovane::ViewsTestSupport
