/*
 * Decides what happens to a typed search pattern, whether a scope may be removed and how its path
 * is shown, without changing the lists itself.
 */
#include "SettingsFeature/Controls/FileSearchPaneRules.hpp"

#include "FileSearchFeature/FileSearchPaths.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {

bool FileSearchPaneRules::canSubmitPattern(std::string_view text) {
    return nonEmptyTrimmed(text).has_value();
}

FileSearchPaneRules::PatternSubmission FileSearchPaneRules::submitPattern(std::string_view text,
                                                                          const std::vector<std::string>& patterns) {
    auto pattern = nonEmptyTrimmed(text);
    if (!pattern) {
        return {};
    }
    // The trimmed text is compared exactly, so " *.log " repeats a stored "*.log" while "*.LOG"
    // counts as new. A repeat clears the field but adds nothing.
    if (std::find(patterns.begin(), patterns.end(), *pattern) != patterns.end()) {
        return {.patternToAdd = std::nullopt, .clearsField = true};
    }
    return {.patternToAdd = std::move(pattern), .clearsField = true};
}

bool FileSearchPaneRules::canRemoveScope(std::size_t scopeCount) {
    // With two scopes either may go; with one, or none, removal is refused.
    return scopeCount > 1;
}

std::string FileSearchPaneRules::scopeDisplayPath(std::string_view path, std::string_view home) {
    return file_search_paths::abbreviatingHome(path, home);
}

} // namespace kestrovane
