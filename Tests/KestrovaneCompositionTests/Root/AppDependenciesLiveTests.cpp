#include "KestrovaneComposition/Application/AppDependencies.hpp"
#include "KestrovaneComposition/Shortcuts/ApplicationShortcutStatus.hpp"
#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"
#include "KestrovaneCompositionTests/Root/IgnoredCoordinatorInputs.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The launcher panel is the application's one wide window.
bool isLauncherPanelVisible() {
    for (const auto* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->width() >= 600) {
            return true;
        }
    }
    return false;
}

} // namespace

// The real object graph over a home of its own and no X display: built once,
// started, the launcher shown and hidden through the surfaces, stopped.
TEST(AppDependenciesLiveTests, TheApplicationStartsShowsAndHidesTheLauncherAndStops) {
    TemporaryDirectory home;
    const auto folder = [&](const char* name) { return (home.path() / name).string(); };
    ScopedEnvironment homeFolder("HOME", home.path().string());
    ScopedEnvironment configuration("XDG_CONFIG_HOME", folder("config"));
    ScopedEnvironment data("XDG_DATA_HOME", folder("data"));
    ScopedEnvironment dataFolders("XDG_DATA_DIRS", folder("system-data"));
    ScopedEnvironment caches("XDG_CACHE_HOME", folder("cache"));
    ScopedEnvironment display("DISPLAY", "");
    qtGuiTestApplication();
    // A user who went through onboarding: the gate lets the launcher show.
    std::filesystem::create_directories(home.path() / "config" / "kestrovane");
    std::ofstream(home.path() / "config" / "kestrovane" / "defaults.json")
        << R"({"onboarding.hasCompletedPermissions": true})";
    {
        const auto dependencies = AppDependencies::live(ignoredCoordinatorInputs());
        EXPECT_TRUE(dependencies.system.isOnboardingComplete());
        dependencies.services.start();
        EXPECT_EQ(dependencies.shortcutStatus->launcher(), GlobalShortcutCoordinator::launcherUnavailableText);

        dependencies.surfaces.showLauncher();
        ASSERT_TRUE(processEventsUntil(isLauncherPanelVisible));
        bool hidden = false;
        dependencies.surfaces.hideLauncher([&] { hidden = true; });
        ASSERT_TRUE(processEventsUntil([&] { return hidden; }));
        EXPECT_FALSE(isLauncherPanelVisible());
        dependencies.services.stop();
    }
    // The panel's place was kept where the next start finds it.
    std::ifstream stored(home.path() / "config" / "kestrovane" / "defaults.json");
    std::stringstream contents;
    contents << stored.rdbuf();
    EXPECT_NE(contents.str().find("\"LauncherPanelFrame\""), std::string::npos);
}
