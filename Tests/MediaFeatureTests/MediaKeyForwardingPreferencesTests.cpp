/*
 * Checks how the media key settings pass between memory, the defaults store and JSON. The tests
 * write raw values under the store's keys, load them through the live client and compare whole
 * preference values. Loading is lenient, with each bad value falling back on its own. Saving has
 * to carry along list elements that loading could not read, or they would be lost on the first
 * save.
 */
#include "MediaFeature/MediaKeyForwardingPreferences.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrovane;

namespace {

// The tests write to this key directly, past the client, to store lists the client itself would
// not produce.
constexpr const char* customKey = "MediaKeyForwarding.customApplications";

// Leaves its verbs unset, so it equals an element loaded without verbs only if both get the same
// defaults.
const MediaKeyForwardingApplication player{.displayName = "Player", .bundleIdentifier = "org.example.Player"};

} // namespace

TEST(MediaKeyForwardingPreferencesTests, LoadsWhatIsStoredAndDefaultsTheRest) {
    struct Case {
        const char* name;
        std::function<void(UserDefaultsStore&)> store;
        MediaKeyForwardingPreferences expected;
    };
    // The returned function holds its own copy of the elements, since it runs later, when the
    // case's store is filled.
    const auto list = [](nlohmann::json elements) {
        return [elements](UserDefaultsStore& defaults) { defaults.setJsonData(customKey, elements); };
    };
    // An empty expected value means the defaults throughout: forwarding off, nothing selected, no
    // custom applications. A string stored where a bool belongs therefore reads as off, even when
    // it says yes.
    const std::vector<Case> cases = {
        {"nothing stored", [](auto&) {}, {}},
        {"enabled with a selection",
         [](auto& defaults) {
             defaults.setBool("MediaKeyForwarding.isEnabled", true);
             defaults.setString("MediaKeyForwarding.selectedApplication", "com.spotify.client");
         },
         {.isEnabled = true, .selectedApplicationBundleIdentifier = "com.spotify.client"}},
        {"enabled of another kind",
         [](auto& defaults) { defaults.setString("MediaKeyForwarding.isEnabled", "yes"); },
         {}},
        {"an element without verbs takes the default verbs",
         list(nlohmann::json::array({{{"displayName", "Player"}, {"bundleIdentifier", "org.example.Player"}}})),
         {.customApplications = {player}}},
        {"an element without its id is left out, the others load",
         list(nlohmann::json::array({nlohmann::json{{"displayName", "Broken"}}, player})),
         {.customApplications = {player}}},
        {"a list that is no array reads as empty", list(nlohmann::json{{"displayName", "Player"}}), {}},
    };
    // Each case gets a fresh store, so nothing stored by one can reach the next.
    for (const auto& testCase : cases) {
        InMemoryUserDefaultsStore defaults;
        testCase.store(defaults);
        EXPECT_EQ(MediaKeyForwardingPreferencesClient::live(defaults).load(), testCase.expected) << testCase.name;
    }
}

TEST(MediaKeyForwardingPreferencesTests, SavingKeepsUnreadableApplicationsAndRoundTrips) {
    InMemoryUserDefaultsStore defaults;
    // Unreadable because it has no bundleIdentifier; the extra kind shows that fields unknown to
    // the loader survive as well.
    const nlohmann::json unreadable = {{"displayName", "Written by a newer version"}, {"kind", 3}};
    defaults.setJsonData(customKey, nlohmann::json::array({unreadable, player}));
    const auto client = MediaKeyForwardingPreferencesClient::live(defaults);

    auto preferences = client.load();
    ASSERT_EQ(preferences.customApplications, std::vector{player});
    const MediaKeyForwardingApplication second{
        .displayName = "Second", .bundleIdentifier = "org.example.Second", .playPauseCommand = "play"};
    // Puts a new application ahead of the loaded one, so the comparison after saving also covers
    // the order of the list.
    preferences = {
        .isEnabled = true, .selectedApplicationBundleIdentifier = std::nullopt, .customApplications = {second, player}};
    client.save(preferences);

    EXPECT_EQ(client.load(), preferences);
    // Without a selection the key is absent, not stored as an empty value.
    EXPECT_FALSE(defaults.contains("MediaKeyForwarding.selectedApplication"));
    const auto stored = defaults.jsonDataValue(customKey).value();
    // Two saved applications plus the unreadable element make three. That element stood first
    // before the save and is now last, behind the readable ones.
    ASSERT_EQ(stored.size(), 3U);
    EXPECT_EQ(stored.back(), unreadable);
}

TEST(MediaKeyForwardingPreferencesTests, JsonFormsAndEquality) {
    const MediaKeyForwardingPreferences preferences{.isEnabled = true, .customApplications = {player}};
    const nlohmann::json json = preferences;
    EXPECT_FALSE(json.contains("selectedApplicationBundleIdentifier"));
    EXPECT_EQ(json.get<MediaKeyForwardingPreferences>(), preferences);
    // The default verb is written out in the JSON although player did not set it.
    EXPECT_EQ(json["customApplications"][0]["nextTrackCommand"], "next track");

    auto other = player;
    other.previousTrackCommand = "previous";
    // One differing verb is enough to make two applications unequal, and the hash takes the verbs
    // in too.
    EXPECT_NE(other, player);
    EXPECT_NE(std::hash<MediaKeyForwardingApplication>{}(other), std::hash<MediaKeyForwardingApplication>{}(player));
    // The order matters: with nothing selected, the service sends the keys to the first entry.
    const auto& builtIns = MediaKeyForwardingApplicationCatalog::builtInApplications();
    ASSERT_EQ(builtIns.size(), 2U);
    EXPECT_EQ(builtIns[0].displayName, "Music");
    EXPECT_EQ(builtIns[1].bundleIdentifier, "com.spotify.client");
}
