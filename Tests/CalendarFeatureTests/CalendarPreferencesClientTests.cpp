/*
 * Checks how calendar preferences are translated to and from six stored keys. Loading fills gaps
 * with defaults, splits the calendar IDs at line breaks and trims the app IDs; saving does the
 * reverse through the same kind of client. Because saving also cleans the app IDs, a reloaded
 * record may differ from the one saved.
 */
#include "CalendarFeature/CalendarPreferences.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace kestrovane;

TEST(CalendarPreferencesClientTests, LoadsStoredKeysAndDefaultsForMissingOnes) {
    InMemoryUserDefaultsStore empty;
    EXPECT_EQ(CalendarPreferencesClient::userDefaults(empty).load(), CalendarPreferences::defaultPreferences());

    InMemoryUserDefaultsStore store(nlohmann::json{
        {"calendar.isEnabled", false},
        {"calendar.enabledCalendarIDs", "b\n\n a\nc\n"},
        {"calendar.showAllDayEvents", "no"},
        {"calendar.visibilityWindowMinutes", 0},
        {"calendar.defaultCalendarAppBundleID", "  org.gnome.Calendar.desktop \n"},
        {"calendar.meetingBrowserBundleID", "   "},
    });
    // Blank lines in the ID list vanish, but the space in " a" stays, as IDs are not trimmed. The
    // app ID is trimmed, and one made of spaces loads as absent. The string "no" gives false here,
    // not the default of true, and a window of 0 is kept.
    EXPECT_EQ(CalendarPreferencesClient::userDefaults(store).load(),
              (CalendarPreferences{.isEnabled = false,
                                   .enabledCalendarIDs = {"b", " a", "c"},
                                   .showAllDayEvents = false,
                                   .visibilityWindowMinutes = 0,
                                   .defaultCalendarAppBundleID = "org.gnome.Calendar.desktop",
                                   .meetingBrowserBundleID = std::nullopt}));
}

TEST(CalendarPreferencesClientTests, SavesAllSixKeysInTheirStoredForms) {
    // Starts with a browser already stored, so the test can tell a removed key from one that was
    // never written.
    InMemoryUserDefaultsStore store(nlohmann::json{{"calendar.meetingBrowserBundleID", "firefox.desktop"}});
    const auto client = CalendarPreferencesClient::userDefaults(store);
    const CalendarPreferences saved{.isEnabled = true,
                                    .enabledCalendarIDs = {"b", "a", "c"},
                                    .showAllDayEvents = false,
                                    .visibilityWindowMinutes = -5,
                                    .defaultCalendarAppBundleID = " org.gnome.Calendar.desktop ",
                                    .meetingBrowserBundleID = "  "};
    client.save(saved);
    // The IDs are written in sorted order, one per line, whatever order they were given in.
    EXPECT_EQ(store.stringValue("calendar.enabledCalendarIDs"), "a\nb\nc");
    EXPECT_EQ(store.boolValue("calendar.isEnabled"), true);
    EXPECT_EQ(store.boolValue("calendar.showAllDayEvents"), false);
    EXPECT_EQ(store.integerValue("calendar.visibilityWindowMinutes"), -5);
    EXPECT_EQ(store.stringValue("calendar.defaultCalendarAppBundleID"), "org.gnome.Calendar.desktop");
    // A browser ID of only spaces removes the key, so the old "firefox.desktop" cannot come back
    // on the next load.
    EXPECT_FALSE(store.contains("calendar.meetingBrowserBundleID"));

    // Only the two app IDs change on the way through; the window of -5 returns as it was saved.
    auto expected = saved;
    expected.defaultCalendarAppBundleID = "org.gnome.Calendar.desktop";
    expected.meetingBrowserBundleID.reset();
    EXPECT_EQ(client.load(), expected);

    client.save(CalendarPreferences{});
    EXPECT_EQ(store.stringValue("calendar.enabledCalendarIDs"), "");
    // Default preferences survive saving too, even over a store that held other values.
    EXPECT_EQ(client.load(), CalendarPreferences::defaultPreferences());
}
