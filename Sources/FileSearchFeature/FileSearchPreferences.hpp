#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

struct FileSearchPreferences {
    bool isEnabled = true;
    std::vector<std::string> searchScopes;
    std::vector<std::string> ignorePatterns;
    bool includeHiddenFiles = false;
    bool useIgnoreFiles = true;

    bool operator==(const FileSearchPreferences&) const = default;
};

namespace FileSearchPreferenceDefaults {
[[nodiscard]] const std::vector<std::string>& searchScopes();
[[nodiscard]] const std::vector<std::string>& ignorePatterns();
[[nodiscard]] const FileSearchPreferences& preferences();
} // namespace FileSearchPreferenceDefaults

// How the two lists are kept in the store: one string, entries joined by line feeds.
namespace FileSearchPreferenceList {
// Split at every line break, trimmed, blanks and exact repeats dropped.
[[nodiscard]] std::vector<std::string> read(std::string_view text);
[[nodiscard]] std::string joined(const std::vector<std::string>& entries);
} // namespace FileSearchPreferenceList

class UserDefaultsStore;

// Loads and saves the preferences; both are thread-safe. A missing key, or a list
// key holding something other than a string, reads as its default.
struct FileSearchPreferencesClient {
    std::function<FileSearchPreferences()> load;
    std::function<void(const FileSearchPreferences&)> save;

    // Over the five "fileSearch.*" keys of `store`, which must outlive the client.
    [[nodiscard]] static FileSearchPreferencesClient userDefaults(UserDefaultsStore& store);
};

} // namespace kestrovane
