/*
 * Binds the file search preferences to a key-value store. load builds a fresh value from five keys
 * and save writes the same five, with both lists passing through FileSearchPreferenceList as text.
 * Nothing is cached here, so each load asks the store again.
 */
#include "FileSearchFeature/FileSearchPreferences.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsReadings.hpp"
#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"

namespace kestrovane {
namespace {

// The keys name what is already saved; after a rename the old value would no longer be found and
// the default would take its place.
constexpr std::string_view isEnabledKey = "fileSearch.isEnabled";
constexpr std::string_view searchScopesKey = "fileSearch.searchScopes";
constexpr std::string_view ignorePatternsKey = "fileSearch.ignorePatterns";
constexpr std::string_view includeHiddenFilesKey = "fileSearch.includeHiddenFiles";
constexpr std::string_view useIgnoreFilesKey = "fileSearch.useIgnoreFiles";

std::vector<std::string> listReading(const UserDefaultsStore& store, std::string_view key,
                                     const std::vector<std::string>& defaults) {
    // The defaults are joined and read back, so they get the same trimming and removal of repeats
    // as stored text. Stored text with nothing but blank lines gives an empty list, not the
    // defaults.
    const auto stored = store.stringValue(key);
    return FileSearchPreferenceList::read(stored ? *stored : FileSearchPreferenceList::joined(defaults));
}

} // namespace

FileSearchPreferencesClient FileSearchPreferencesClient::userDefaults(UserDefaultsStore& store) {
    return {
        .load =
            [&store] {
                // The two settings that default to true are tested for presence first, so a
                // missing key gives true and a stored false stays false. includeHiddenFiles
                // defaults to false and goes without that test.
                return FileSearchPreferences{
                    .isEnabled = !store.contains(isEnabledKey) || booleanReading(store, isEnabledKey),
                    .searchScopes = listReading(store, searchScopesKey, FileSearchPreferenceDefaults::searchScopes()),
                    .ignorePatterns =
                        listReading(store, ignorePatternsKey, FileSearchPreferenceDefaults::ignorePatterns()),
                    .includeHiddenFiles = booleanReading(store, includeHiddenFilesKey),
                    .useIgnoreFiles = !store.contains(useIgnoreFilesKey) || booleanReading(store, useIgnoreFilesKey),
                };
            },
        .save =
            [&store](const FileSearchPreferences& preferences) {
                store.setBool(isEnabledKey, preferences.isEnabled);
                // Entries must not contain line breaks, since load would split such an entry in
                // two.
                store.setString(searchScopesKey, FileSearchPreferenceList::joined(preferences.searchScopes));
                store.setString(ignorePatternsKey, FileSearchPreferenceList::joined(preferences.ignorePatterns));
                store.setBool(includeHiddenFilesKey, preferences.includeHiddenFiles);
                store.setBool(useIgnoreFilesKey, preferences.useIgnoreFiles);
            },
    };
}

} // namespace kestrovane
