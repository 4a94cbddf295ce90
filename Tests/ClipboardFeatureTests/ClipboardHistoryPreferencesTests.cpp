/*
 * Checks how clipboard preferences pass through a key-value store: what an empty store yields, how
 * a stored value is accepted or replaced by a default, and the exact text a save writes. The
 * client holds no separate copy that would hide a change, so a test can alter the store directly
 * and see it in the next load. Two more tests need no store: one matches ignored applications by
 * identifier, path and name, the other turns retention choices into cutoff dates across clock
 * changes.
 */
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;
using kestrovane::test::ScopedEnvironment;

namespace {

constexpr std::string_view retentionKey = "ClipboardHistoryRetentionDays";
constexpr std::string_view ignoredKey = "ClipboardHistoryIgnoredApplications";

} // namespace

TEST(ClipboardHistoryPreferencesTests, FreshStoreLoadsDefaultsWithRetentionForever) {
    InMemoryUserDefaultsStore store;
    const auto client = ClipboardHistoryPreferencesClient::live(store);
    auto expected = ClipboardHistoryPreferenceDefaults::preferences();
    // An absent retention key reads as 0 days, which is forever, whatever retention the defaults
    // carry, so this field is set by hand before the comparison.
    expected.retention = ClipboardHistoryRetention::forever;
    EXPECT_EQ(client.load(), expected);
    // The cases for out-of-range shortcut values below expect these same two numbers as the
    // fallback.
    EXPECT_EQ(expected.shortcut, (KeyboardShortcutDescriptor{9, 0x1200}));
    ASSERT_EQ(expected.ignoredApplications.size(), 2U);
    EXPECT_EQ(expected.ignoredApplications[0].name, "Passwords and Keys");
    EXPECT_EQ(expected.ignoredApplications[1].id(), "org.keepassxc.KeePassXC.desktop");

    // Saving what was loaded turns absent keys into stored ones, and the next load must not be
    // able to tell the difference.
    client.save(client.load());
    EXPECT_EQ(store.integerValue(retentionKey), 0);
    EXPECT_EQ(client.load(), expected);
}

TEST(ClipboardHistoryPreferencesTests, ReadsEachKeyByItsRule) {
    // A case plants raw values in the store beneath the client, then tests the loaded result. Keys
    // it does not set stay absent, so one rule is tried at a time.
    struct Case {
        const char* name;
        std::function<void(UserDefaultsStore&)> store;
        std::function<bool(const ClipboardHistoryPreferences&)> holds;
    };
    // A number that is no retention's day count, such as 14 or -5, falls back to month. The text
    // "7" is not parsed: it reads as 0 and so gives forever, not week. In the shortcut cases -1
    // lies below the range and 1 << 32 is one more than 32 bits can hold.
    const std::vector<Case> cases{
        {"retention 30", [](auto& s) { s.setInteger(retentionKey, 30); },
         [](const auto& p) { return p.retention == ClipboardHistoryRetention::month; }},
        {"retention 14", [](auto& s) { s.setInteger(retentionKey, 14); },
         [](const auto& p) { return p.retention == ClipboardHistoryRetention::month; }},
        {"retention -5", [](auto& s) { s.setInteger(retentionKey, -5); },
         [](const auto& p) { return p.retention == ClipboardHistoryRetention::month; }},
        {"retention 7", [](auto& s) { s.setInteger(retentionKey, 7); },
         [](const auto& p) { return p.retention == ClipboardHistoryRetention::week; }},
        {"retention text reads 0", [](auto& s) { s.setString(retentionKey, "7"); },
         [](const auto& p) { return p.retention == ClipboardHistoryRetention::forever; }},
        {"key code out of range", [](auto& s) { s.setInteger("ClipboardHistoryShortcutKeyCode", -1); },
         [](const auto& p) { return p.shortcut.keyCode == 9; }},
        {"modifiers out of range", [](auto& s) { s.setInteger("ClipboardHistoryShortcutModifiers", 1LL << 32); },
         [](const auto& p) { return p.shortcut.modifiers == 0x1200; }},
        {"stored hot key",
         [](auto& s) {
             // The key code and the modifiers have separate keys, and each falls back by itself
             // when out of range; here both are valid and must come through together.
             s.setInteger("ClipboardHistoryShortcutKeyCode", 49);
             s.setInteger("ClipboardHistoryShortcutModifiers", 0x100);
         },
         [](const auto& p) {
             return p.shortcut == KeyboardShortcutDescriptor{49, 0x100};
         }},
        {"shortcut off", [](auto& s) { s.setBool("ClipboardHistoryShortcutEnabled", false); },
         [](const auto& p) { return !p.isShortcutEnabled && !p.activeShortcut(); }},
        {"icons off", [](auto& s) { s.setBool("ClipboardHistoryCaptureSourceApplicationIcons", false); },
         [](const auto& p) { return !p.captureSourceApplicationIcons; }},
        {"empty ignored list stays empty", [](auto& s) { s.setString(ignoredKey, "[]"); },
         [](const auto& p) { return p.ignoredApplications.empty(); }},
        {"ignored list not text", [](auto& s) { s.setInteger(ignoredKey, 3); },
         [](const auto& p) {
             // A value of the wrong type brings the default list back, whereas the stored "[]"
             // above is a real choice to ignore nothing.
             return p.ignoredApplications == ClipboardHistoryPreferenceDefaults::ignoredApplications();
         }},
        {"one bad element rejects the list",
         [](auto& s) { s.setString(ignoredKey, R"([{"name":"A"},{"bundleIdentifier":"b"}])"); },
         [](const auto& p) {
             // The second element has no name, and that discards the valid first one as well: the
             // result is the default list, not a list holding just A.
             return p.ignoredApplications == ClipboardHistoryPreferenceDefaults::ignoredApplications();
         }},
        {"null optional keys read absent",
         [](auto& s) { s.setString(ignoredKey, R"([{"name":"A","bundleIdentifier":null,"path":"\/x"}])"); },
         [](const auto& p) {
             // A JSON null counts as an absent key and the escaped slash decodes to a plain one.
             // The path is also accepted without the file: prefix that a save writes.
             return p.ignoredApplications == std::vector<ClipboardIgnoredApplication>{{"A", std::nullopt, "/x"}};
         }},
    };
    for (const auto& c : cases) {
        InMemoryUserDefaultsStore store;
        c.store(store);
        EXPECT_TRUE(c.holds(ClipboardHistoryPreferencesClient::live(store).load())) << c.name;
    }
}

TEST(ClipboardHistoryPreferencesTests, SavesAllSixKeysAndReadsThemBack) {
    InMemoryUserDefaultsStore store;
    const auto client = ClipboardHistoryPreferencesClient::live(store);
    // The byte 0xFF in the first path is not valid UTF-8, so it cannot stand in JSON as it is and
    // has to survive the round trip in another form. One application lacks an identifier and the
    // other a path, which covers both absent fields.
    const ClipboardHistoryPreferences saved{
        .isShortcutEnabled = false,
        .shortcut = {1, 0x800},
        .captureSourceApplicationIcons = false,
        .retention = ClipboardHistoryRetention::year,
        .ignoredApplications = {{"Odd", std::nullopt, "/opt/odd\xff.desktop"}, {"Named", "n.desktop", std::nullopt}},
    };
    client.save(saved);
    EXPECT_EQ(client.load(), saved);
    EXPECT_EQ(store.integerValue(retentionKey), 365);
    // Paths are written as file URLs, which turns the byte 0xFF into %FF. Slashes are escaped,
    // keys come in alphabetical order, and absent fields are left out instead of being written as
    // null.
    EXPECT_EQ(
        store.stringValue(ignoredKey),
        R"([{"name":"Odd","path":"file:\/\/\/opt\/odd%FF.desktop"},{"bundleIdentifier":"n.desktop","name":"Named"}])");

    // An emptied list has to be stored as "[]" and not by dropping the key, because an absent key
    // brings the default applications back, as the last step shows.
    client.save({.ignoredApplications = {}});
    EXPECT_EQ(store.stringValue(ignoredKey), "[]");
    EXPECT_TRUE(client.load().ignoredApplications.empty());
    store.remove(ignoredKey);
    EXPECT_EQ(client.load().ignoredApplications, ClipboardHistoryPreferenceDefaults::ignoredApplications());
}

// One matching field is enough, even when the others differ: in the accent case the identifiers
// and paths disagree and the name alone decides.
TEST(ClipboardIgnoredApplicationTests, MatchesByIdentifierThenPathThenName) {
    struct Case {
        const char* name;
        ClipboardIgnoredApplication ignored;
        std::optional<std::string> identifier;
        std::optional<std::string> applicationName;
        std::optional<std::string> path;
        bool matches;
    };
    // Identifiers are compared trimmed and without regard to case, names without accents too.
    // Paths are normalised first, so /usr/share/./x/../applications/a.desktop equals
    // /usr/share/applications/a.desktop. Blank values differ by field: a blank ignored name
    // matches a missing or empty name, but a blank identifier counts as absent and does not match
    // an empty one.
    const std::vector<Case> cases{
        {"identifier in other case and spaces",
         {"X", "org.Example.desktop", std::nullopt},
         " ORG.example.desktop\n",
         "Other",
         std::nullopt,
         true},
        {"path in other case with trailing slash",
         {"X", std::nullopt, "/usr/share/applications/A.desktop"},
         std::nullopt,
         "Other",
         "/USR/share//applications/a.desktop/",
         true},
        {"path with dot components",
         {"X", std::nullopt, "/usr/share/applications/a.desktop"},
         std::nullopt,
         "Other",
         "/usr/share/./x/../applications/a.desktop",
         true},
        {"name in other case and accents",
         {"Mot de Passe", "a.desktop", "/a"},
         "b.desktop",
         "  mot de passé ",
         "/b",
         true},
        {"blank name matches a missing name",
         {"  ", std::nullopt, std::nullopt},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         true},
        {"blank name matches an empty name", {"", std::nullopt, std::nullopt}, "x.desktop", "", std::nullopt, true},
        {"different everything", {"KeePassXC", "k.desktop", "/k"}, "f.desktop", "Firefox", "/f", false},
        {"empty identifiers are no identifiers", {"A", "  ", std::nullopt}, "", "B", std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ignored.matches(c.identifier, c.applicationName, c.path), c.matches) << c.name;
    }
}

TEST(ClipboardHistoryRetentionTests, CutoffsAreCalendarDaysInTheCurrentZone) {
    // The cutoff is worked out in the process's current time zone, so the test pins one that
    // changes its clocks; the setting lasts for this scope.
    ScopedEnvironment zone("TZ", "Europe/Madrid");
    // 12:00 on 31 March 2024, the night after clocks went forward at 02:00.
    const auto noonAfterChange = *dateFromIso8601("2024-03-31T12:00:00+02:00");
    // One calendar day back is noon on 30 March, still at UTC+1. That is 11:00 UTC against 10:00
    // UTC on the 31st, so 23 hours lie between.
    EXPECT_EQ(ClipboardHistoryRetentions::cutoffDate(ClipboardHistoryRetention::day, noonAfterChange),
              noonAfterChange - 23h);
    // 12:00 on 27 October 2024, the night after clocks went back.
    const auto noonAfterFallBack = *dateFromIso8601("2024-10-27T12:00:00+01:00");
    // Noon on 26 October is 10:00 UTC and noon on the 27th is 11:00 UTC, which makes 25 hours.
    EXPECT_EQ(ClipboardHistoryRetentions::cutoffDate(ClipboardHistoryRetention::day, noonAfterFallBack),
              noonAfterFallBack - 25h);
    // The week spans the same lost hour: 7 * 24 - 1 = 167 hours.
    EXPECT_EQ(ClipboardHistoryRetentions::cutoffDate(ClipboardHistoryRetention::week, noonAfterChange),
              noonAfterChange - 7 * 24h + 1h);
    EXPECT_EQ(ClipboardHistoryRetentions::cutoffDate(ClipboardHistoryRetention::forever, noonAfterChange),
              std::nullopt);

    std::vector<int> days;
    for (const auto retention : ClipboardHistoryRetentions::allCases) {
        days.push_back(static_cast<int>(retention));
        // The enum's values are the day counts that a save writes, so the conversion has to work
        // both ways for stored preferences to keep their meaning.
        EXPECT_EQ(ClipboardHistoryRetentions::fromDays(static_cast<int>(retention)), retention);
    }
    EXPECT_EQ(days, (std::vector{1, 7, 30, 365, 0}));
    // An unknown count gives no value here; falling back to month is left to the loading of
    // preferences.
    EXPECT_EQ(ClipboardHistoryRetentions::fromDays(2), std::nullopt);
    EXPECT_EQ(ClipboardHistoryRetentions::title(ClipboardHistoryRetention::forever), "Forever");
}
