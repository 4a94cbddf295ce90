#include "FileSearchFeature/FileSearchPreferences.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {

// On Linux the user's own files all live under the home folder; applications are
// found by the launcher's application search, not as files.
const std::vector<std::string>& FileSearchPreferenceDefaults::searchScopes() {
    static const std::vector<std::string> scopes{"~"};
    return scopes;
}

// Besides temporary files and build output: the caches, and the data and settings
// applications keep in the XDG folders under the home folder (the trash included).
const std::vector<std::string>& FileSearchPreferenceDefaults::ignorePatterns() {
    static const std::vector<std::string> patterns{
        "*.tmp",          "*.temp",          "node_modules", "**/tmp/**",          "**/temp/**",
        "**/[Cc]ache/**", "**/[Cc]aches/**", "**/.cache/**", "**/.local/share/**", "**/.config/**"};
    return patterns;
}

const FileSearchPreferences& FileSearchPreferenceDefaults::preferences() {
    static const FileSearchPreferences defaults{true, searchScopes(), ignorePatterns(), false, true};
    return defaults;
}

std::vector<std::string> FileSearchPreferenceList::read(std::string_view text) {
    std::vector<std::string> entries;
    for (const auto piece : text::splitLines(text)) {
        auto entry = text::trimmed(piece);
        if (!entry.empty() && std::find(entries.begin(), entries.end(), entry) == entries.end()) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::string FileSearchPreferenceList::joined(const std::vector<std::string>& entries) {
    std::string text;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        text += index == 0 ? "" : "\n";
        text += entries[index];
    }
    return text;
}

} // namespace kestrovane
