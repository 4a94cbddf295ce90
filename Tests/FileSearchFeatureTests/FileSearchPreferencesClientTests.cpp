/*
 * Checks how the file search preferences pass through a key-value defaults store: what missing or
 * mistyped values turn into, the format lists are stored in, and that a saved set loads back
 * equal.
 */
#include "FileSearchFeature/FileSearchPreferences.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace kestrovane;

TEST(FileSearchPreferencesClientTests, MissingOrMistypedKeysReadAsDefaults) {
    InMemoryUserDefaultsStore empty;
    EXPECT_EQ(FileSearchPreferencesClient::userDefaults(empty).load(), FileSearchPreferenceDefaults::preferences());

    // An array is no stored scope list, so the default scopes apply, while an empty string is a
    // valid, empty pattern list. The number 1 reads as true and "no" as false.
    InMemoryUserDefaultsStore store(nlohmann::json{
        {"fileSearch.isEnabled", false},
        {"fileSearch.searchScopes", nlohmann::json::array({"~"})},
        {"fileSearch.ignorePatterns", ""},
        {"fileSearch.includeHiddenFiles", 1},
        {"fileSearch.useIgnoreFiles", "no"},
    });
    const auto loaded = FileSearchPreferencesClient::userDefaults(store).load();
    EXPECT_FALSE(loaded.isEnabled);
    EXPECT_EQ(loaded.searchScopes, FileSearchPreferenceDefaults::searchScopes());
    EXPECT_TRUE(loaded.ignorePatterns.empty());
    EXPECT_TRUE(loaded.includeHiddenFiles);
    EXPECT_FALSE(loaded.useIgnoreFiles);
}

TEST(FileSearchPreferencesClientTests, SavesAllFiveKeysAndLoadsThemBack) {
    InMemoryUserDefaultsStore store;
    const auto client = FileSearchPreferencesClient::userDefaults(store);
    const FileSearchPreferences preferences{false, {"~/Documents", "/srv"}, {"*.log"}, true, false};
    client.save(preferences);
    EXPECT_EQ(store.stringValue("fileSearch.searchScopes"), "~/Documents\n/srv");
    EXPECT_EQ(store.boolValue("fileSearch.useIgnoreFiles"), false);
    EXPECT_EQ(client.load(), preferences);

    // Lines are trimmed, blank ones skipped and repeats dropped, so four lines leave two scopes.
    store.setString("fileSearch.searchScopes", "  ~  \n\n/Applications\n~");
    EXPECT_EQ(client.load().searchScopes, (std::vector<std::string>{"~", "/Applications"}));
}
