/*
 * Merges the paths of two finders into one list without duplicates, walker first and plocate after
 * it, up to the request's limit.
 */
#include "Platform/LocalSources/LiveFileFinder.hpp"

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "Platform/FileSearch/PlocateFileFinder.hpp"
#include "Platform/FileSearch/WalkingFileFinder.hpp"

#include <unordered_set>

namespace kestrovane {

// The finder is made from the member, not the parameter, which has been moved from by then; this
// relies on plocateDatabase_ being declared first.
LiveFileFinder::LiveFileFinder(const Clock& clock, std::string plocateDatabase)
    : plocateDatabase_(std::move(plocateDatabase)), plocate_(PlocateFileFinder::make(plocateDatabase_)),
      walker_(std::make_unique<WalkingFileFinder>(clock, walkBudget)) {}

std::vector<std::string> LiveFileFinder::paths(const FileFinderRequest& request, const CancellationToken& token) const {
    // The walk's paths first: they exist now, while the database's may have gone.
    auto found = walker_->paths(request, token);
    if (found.size() >= request.limit || token.isCancelled() || !PlocateFileFinder::isAvailable(plocateDatabase_)) {
        return found;
    }
    std::unordered_set<std::string> seen(found.begin(), found.end());
    // With a limit of 3, a walk giving a, b and a database giving b, c, d yield a, b, c: b is
    // skipped as seen, and d is past the limit.
    for (auto& path : plocate_->paths(request, token)) {
        if (found.size() >= request.limit) {
            break;
        }
        if (seen.insert(path).second) {
            found.push_back(std::move(path));
        }
    }
    // A cancellation during the database search discards the merged list, which may be incomplete.
    return token.isCancelled() ? std::vector<std::string>{} : found;
}

} // namespace kestrovane
