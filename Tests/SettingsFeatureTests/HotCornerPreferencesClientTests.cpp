/*
 * Checks how hot corner preferences are written to and read from a defaults store, using an
 * in-memory one. Tests go both ways: they save through the client and look at the stored keys, or
 * they set keys by hand and load them.
 */
#include "SettingsFeature/HotCornerPreferencesClient.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(HotCornerPreferencesClientTests, NothingStoredReadsAsOffWithoutCornerOnTheLastScreen) {
    InMemoryUserDefaultsStore defaults;
    const auto preferences = HotCornerPreferencesClient::live(defaults).load();
    EXPECT_EQ(preferences, HotCornerPreferences{});
    EXPECT_EQ(preferences.activationTarget, HotCornerActivationTarget::lastScreen());
}

TEST(HotCornerPreferencesClientTests, SavedPreferencesReadBackAndTheCommandIDGoesWithItsTarget) {
    InMemoryUserDefaultsStore defaults;
    const auto client = HotCornerPreferencesClient::live(defaults);
    const HotCornerPreferences command{true, HotCornerPosition::topRight,
                                       HotCornerActivationTarget::command("store:open")};
    client.save(command);
    EXPECT_EQ(defaults.stringValue("HotCornerSelectedCorner"), "topRight");
    EXPECT_EQ(defaults.stringValue("HotCornerActivationKind"), "command");
    EXPECT_EQ(client.load(), command);

    const HotCornerPreferences home{true, HotCornerPosition::bottomLeft, HotCornerActivationTarget::home()};
    client.save(home);
    // Saving a target without a command must also erase the ID left by the earlier save, or
    // "store:open" would stay behind in the store.
    EXPECT_FALSE(defaults.stringValue("HotCornerCommandID"));
    EXPECT_EQ(client.load(), home);
}

// An unknown corner reads as none and an unknown kind as the last screen, so the stored command ID
// has no target to belong to. The helper flag is on, yet the result is inactive because no corner
// is chosen.
TEST(HotCornerPreferencesClientTests, UnknownStoredTextsFallBackAndAStrayIDIsIgnored) {
    InMemoryUserDefaultsStore defaults;
    defaults.setBool("HotCornerHelperEnabled", true);
    defaults.setString("HotCornerSelectedCorner", "middle");
    defaults.setString("HotCornerActivationKind", "somewhere");
    defaults.setString("HotCornerCommandID", "store:open");
    const auto preferences = HotCornerPreferencesClient::live(defaults).load();
    EXPECT_EQ(preferences.selectedCorner, HotCornerPosition::none);
    EXPECT_EQ(preferences.activationTarget, HotCornerActivationTarget::lastScreen());
    EXPECT_FALSE(preferences.isActive());
}
