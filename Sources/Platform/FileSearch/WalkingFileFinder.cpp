/*
 * Searches by reading the folders themselves, with no index. paths() keeps a queue that starts
 * with the scope: it takes a folder from the front, reports entries whose folded name contains the
 * folded query, and adds subfolders at the back, so matches near the scope come first.
 * Cancellation and the deadline are checked between folders, not between entries.
 */
#include "Platform/FileSearch/WalkingFileFinder.hpp"

#include "FileSearchFeature/FileSearchPaths.hpp"
#include "FileSearchFeature/WildcardPattern.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <deque>

namespace kestrovane {

WalkingFileFinder::WalkingFileFinder(const Clock& clock, std::chrono::milliseconds budget)
    : clock_(clock), budget_(budget) {}

std::vector<std::string> WalkingFileFinder::paths(const FileFinderRequest& request,
                                                  const CancellationToken& token) const {
    std::vector<std::string> found;
    const auto query = WildcardPattern::fold(request.query);
    // An empty query would be found in every name.
    if (query.empty() || request.limit == 0) {
        return found;
    }
    const auto deadline = clock_.monotonicNow() + budget_;
    std::deque<std::string> folders{file_search_paths::standardized(request.scope)};
    while (!folders.empty()) {
        if (token.isCancelled()) {
            return {};
        }
        if (clock_.monotonicNow() >= deadline) {
            break;
        }
        const auto folder = std::move(folders.front());
        folders.pop_front();
        DIR* stream = ::opendir(folder.c_str());
        // A folder that cannot be opened is passed over and the walk goes on.
        if (stream == nullptr) {
            continue;
        }
        const std::string prefix = folder == "/" ? "/" : folder + "/";
        while (const dirent* entry = ::readdir(stream)) {
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..") {
                continue;
            }
            auto path = prefix + std::string(name);
            bool isFolder = entry->d_type == DT_DIR;
            // Some file systems do not fill in d_type. lstat reports a link as a link, so a linked
            // folder is not entered in this case either.
            if (entry->d_type == DT_UNKNOWN) {
                struct stat info {};
                isFolder = ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
            }
            if (WildcardPattern::fold(name).find(query) != std::u32string::npos) {
                found.push_back(path);
                if (found.size() >= request.limit) {
                    break;
                }
            }
            // A skipped folder can still be reported by its own name; just its contents are left
            // out.
            if (isFolder && (!request.skipsFolder || !request.skipsFolder(path))) {
                folders.push_back(std::move(path));
            }
        }
        ::closedir(stream);
        // The break above leaves the readdir loop alone, so that the stream is closed before the
        // walk ends.
        if (found.size() >= request.limit) {
            break;
        }
    }
    // A spent budget still returns what was found, a cancellation nothing.
    return token.isCancelled() ? std::vector<std::string>{} : found;
}

} // namespace kestrovane
