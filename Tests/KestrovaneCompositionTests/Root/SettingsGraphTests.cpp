#include "KestrovaneComposition/Application/AppDependencies.hpp"
#include "KestrovaneComposition/Root/ApplicationObjects.hpp"
#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"
#include "KestrovaneCompositionTests/Root/IgnoredCoordinatorInputs.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include "StoreFeature/StoreErrors.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

// The real object graph over a home of its own and no X display: the one settings
// model hears the hot keys' status, its update checks run with the services, and
// the calendar, the store and the login item answer.
TEST(SettingsGraphTests, TheSettingsModelFollowsTheServicesAndTheHotKeyStatus) {
    TemporaryDirectory home;
    const auto folder = [&](const char* name) { return (home.path() / name).string(); };
    ScopedEnvironment homeFolder("HOME", home.path().string());
    ScopedEnvironment configuration("XDG_CONFIG_HOME", folder("config"));
    ScopedEnvironment configurationFolders("XDG_CONFIG_DIRS", folder("system-config"));
    ScopedEnvironment data("XDG_DATA_HOME", folder("data"));
    ScopedEnvironment dataFolders("XDG_DATA_DIRS", folder("system-data"));
    ScopedEnvironment caches("XDG_CACHE_HOME", folder("cache"));
    ScopedEnvironment display("DISPLAY", "");
    qtGuiTestApplication();

    const auto dependencies = AppDependencies::live(ignoredCoordinatorInputs());
    auto* objects = dynamic_cast<ApplicationObjects*>(dependencies.graph.get());
    ASSERT_NE(objects, nullptr);
    auto& settings = objects->settings.model();
    EXPECT_EQ(settings.snapshot().hotKeyStatus, dependencies.shortcutStatus->launcher());
    EXPECT_TRUE(settings.snapshot().installedStoreExtensions.empty());
    EXPECT_EQ(settings.loginItem(), (SettingsLoginItemSnapshot{false, "Off"}));
    EXPECT_EQ(settings.extensionsDirectoryDisplayPath(), "~/.kestrovane/extensions");

    dependencies.services.start();
    EXPECT_TRUE(settings.updates().isStarted());
    EXPECT_EQ(settings.updates().snapshot(), SoftwareUpdateSnapshot::fallback());
    EXPECT_EQ(settings.snapshot().hotKeyStatus, GlobalShortcutCoordinator::launcherUnavailableText);

    // The import reaches the store, which finds nothing to import on an empty clipboard.
    settings.extensionImport().importFromClipboard();
    EXPECT_EQ(settings.extensionImport().state(),
              ExtensionImportModel::State(
                  ExtensionImportModel::Failed{StoreImportError(StoreImportError::Kind::unsupportedClipboard).what()}));

    dependencies.services.stop();
    EXPECT_FALSE(settings.updates().isStarted());
}
