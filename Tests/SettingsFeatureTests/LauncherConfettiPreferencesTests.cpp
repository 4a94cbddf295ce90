/*
 * Checks that the confetti shortcut preferences survive a save and a load, and that missing or
 * unusable stored numbers give way to defaults.
 */
#include "SettingsFeature/LauncherConfettiPreferences.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(LauncherConfettiPreferencesTests, LoadsDefaultsForWhatIsMissingOrOutOfRange) {
    InMemoryUserDefaultsStore defaults;
    const auto client = LauncherConfettiPreferencesClient::live(defaults);
    EXPECT_EQ(client.load(), (LauncherConfettiPreferences{false, {8, 0x1200}}));

    defaults.setBool("ConfettiShortcutEnabled", true);
    EXPECT_EQ(client.load(), (LauncherConfettiPreferences{true, {8, 0x1200}}));

    // Neither number fits 32 unsigned bits: -1 is below the range and 1LL << 32 is one past its
    // end. Both fall back to their defaults, while the enabled flag keeps its stored value.
    defaults.setInteger("ConfettiShortcutKeyCode", -1);
    defaults.setInteger("ConfettiShortcutModifiers", 1LL << 32);
    EXPECT_EQ(client.load(), (LauncherConfettiPreferences{true, {8, 0x1200}}));
}

TEST(LauncherConfettiPreferencesTests, SavedPreferencesLoadBack) {
    InMemoryUserDefaultsStore defaults;
    const auto client = LauncherConfettiPreferencesClient::live(defaults);
    const LauncherConfettiPreferences saved{true, {49, 0x1000 | 0x800}};
    client.save(saved);
    EXPECT_EQ(client.load(), saved);
    EXPECT_EQ(defaults.integerValue("ConfettiShortcutKeyCode"), 49);
    // The two modifier bits are stored as one number: 0x1000 | 0x800 = 0x1800.
    EXPECT_EQ(defaults.integerValue("ConfettiShortcutModifiers"), 0x1800);
    EXPECT_EQ(defaults.boolValue("ConfettiShortcutEnabled"), true);
}
