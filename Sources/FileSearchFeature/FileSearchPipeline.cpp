/*
 * Turns a query into a ranked list of paths. The scopes are resolved first; for each one the
 * finder runs with a filter of its own, which serves both to skip folders during the finder's walk
 * and to check what it reports. Survivors from all scopes go into one candidate list, which is
 * scored, sorted and cut to the limit. The token is checked before each scope and for each
 * reported path.
 */
#include "FileSearchFeature/FileSearchPipeline.hpp"

#include "FileSearchFeature/FileFinder.hpp"
#include "FileSearchFeature/FileSearchPaths.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "FileSearchFeature/FileSearchScopeFilter.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <unordered_set>

namespace kestrovane {

namespace paths = file_search_paths;

namespace {

bool itemExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

enum class FoundItem { missing, file, folder };

// A symbolic link counts as a file, as git counts it, and as missing when it leads nowhere.
FoundItem foundItem(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself and itemExists follows it, so a link to a folder is a file
    // here and only a dangling one is missing.
    if (::lstat(path.c_str(), &info) != 0 || (S_ISLNK(info.st_mode) && !itemExists(path))) {
        return FoundItem::missing;
    }
    return S_ISDIR(info.st_mode) ? FoundItem::folder : FoundItem::file;
}

} // namespace

FileSearchPipeline::FileSearchPipeline(std::shared_ptr<const FileFinder> finder, FileSearchIgnorePolicy ignorePolicy)
    : finder_(std::move(finder)), ignorePolicy_(std::move(ignorePolicy)) {}

std::vector<std::string> FileSearchPipeline::resolvedScopes(const std::vector<std::string>& scopes) const {
    std::vector<std::string> resolved;
    for (const auto& scope : scopes) {
        // A relative scope such as "Documents" means the folder in the home folder,
        // never one in whatever folder the launcher happened to start in.
        auto path = scope == "~" || scope.starts_with("~/")
                        ? paths::expandingTilde(scope, ignorePolicy_.homeDirectory())
                        : paths::standardized(scope, ignorePolicy_.homeDirectory());
        // A scope that does not exist is left out without an error; when none is left, search
        // answers with an empty list.
        if (itemExists(path)) {
            resolved.push_back(std::move(path));
        }
    }
    return resolved;
}

std::vector<std::string> FileSearchPipeline::search(std::string_view query, std::size_t limit,
                                                    const FileSearchPreferences& preferences,
                                                    const CancellationToken& token) const {
    const auto scopes = resolvedScopes(preferences.searchScopes);
    if (scopes.empty() || limit == 0) {
        return {};
    }
    const auto patterns = IgnorePatternList::userPatterns(preferences.ignorePatterns);
    // More candidates than wanted are gathered so that the scoring has a choice: a limit of 20
    // gathers up to 160 before the first scope is cut short.
    const auto candidateLimit = limit * 8;
    std::unordered_set<std::string> seen;
    std::vector<std::string> candidates;
    // What the ignore files say of a folder does not depend on the scope, so one memo serves them
    // all, while the filter, whose patterns start at the scope, is made anew for each.
    FileSearchIgnorePolicy::Memo memo;
    for (const auto& scope : scopes) {
        if (token.isCancelled()) {
            return {};
        }
        FileSearchScopeFilter filter(ignorePolicy_, scope, patterns, preferences, memo);
        // The request refers to this round's filter, so its callback must not be called after the
        // round. Verdicts on folders the finder asks about are kept in the filter and used again
        // for the paths below.
        FileFinderRequest request{
            .query = std::string(query),
            .scope = scope,
            .limit = candidateLimit,
            .skipsFolder = [&filter](std::string_view folder) { return filter.drops(folder, true); },
        };
        for (auto& path : finder_->paths(request, token)) {
            if (token.isCancelled()) {
                return {};
            }
            if (path.empty() || path.ends_with(".app")) {
                continue;
            }
            const auto item = foundItem(path);
            if (item == FoundItem::missing || filter.drops(path, item == FoundItem::folder)) {
                continue;
            }
            // A path is marked as seen only once it has passed the filter, because another scope
            // may judge it differently: a hidden folder drops what it holds, but not when it is
            // the scope itself.
            if (!seen.insert(path).second) {
                continue;
            }
            candidates.push_back(std::move(path));
            // The cap ends this scope only; each later scope may still add one.
            if (candidates.size() >= candidateLimit) {
                break;
            }
        }
    }

    std::vector<std::pair<std::string, int>> scored;
    scored.reserve(candidates.size());
    for (auto& candidate : candidates) {
        const int value = score(candidate, query);
        scored.emplace_back(std::move(candidate), value);
    }
    // Scores are worked out beforehand, so comparing needs no lower-casing. Equal scores go by
    // path, and paths that compare equal keep the order in which they were found.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& lhs, const auto& rhs) {
        if (lhs.second != rhs.second) {
            return lhs.second > rhs.second;
        }
        return text::localizedStandardCompare(lhs.first, rhs.first) < 0;
    });
    std::vector<std::string> result;
    for (std::size_t index = 0; index < scored.size() && index < limit; ++index) {
        result.push_back(std::move(scored[index].first));
    }
    return result;
}

int FileSearchPipeline::score(std::string_view path, std::string_view query) {
    const auto name = text::lowercased(paths::lastComponent(path));
    const auto needle = text::lowercased(query);
    // The extension is part of the name: for "report", "Report" scores 1000, "report.pdf" 850 and
    // "old-report.pdf" 650.
    if (name == needle) {
        return 1000;
    }
    if (text::hasPrefix(name, needle)) {
        return 850;
    }
    if (text::contains(name, needle)) {
        return 650;
    }
    // The whole path is measured, not the name: "/home/al/notes.txt" has 18 characters and scores
    // 282. Capping the length at 250 keeps the score at 50 or more, and 300 stays below any match
    // in the name.
    return 300 - static_cast<int>(std::min<std::size_t>(text::graphemeCount(path), 250));
}

} // namespace kestrovane
