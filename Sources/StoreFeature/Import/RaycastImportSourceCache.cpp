/*
 * Names the cache folders of GitHub checkouts and deletes old ones in the background. A source
 * becomes a slug, which gives both its entry folder and the hidden folder a fetch fills. A prune
 * travels from schedulePrune through the serial queue to prune, which tries the import lock, and
 * on to pruneHoldingLock, which does the deleting; a busy lock sends it back to schedulePrune
 * after a delay. The modification time of an entry folder is the record of its last use: markUsed
 * writes it, and the prune sorts and ages entries by it.
 */
#include "StoreFeature/Import/RaycastImportSourceCache.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "KestrovaneShared/Time/DistantPast.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastImportLimits.hpp"
#include "StoreFeature/Import/RaycastImportLock.hpp"
#include "StoreFeature/StoreFileSystem.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <set>
#include <vector>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

struct Entry {
    fs::path url;
    std::int64_t size = 0;
    WallTime modifiedAt;
};

// An unreadable time counts as the distant past, so such an entry sorts first and is past the age
// limit.
WallTime modificationDate(const fs::path& path) {
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    if (error) {
        return distantPast;
    }
    return std::chrono::time_point_cast<WallTime::duration>(std::chrono::file_clock::to_sys(time));
}

} // namespace

std::string sanitizedSlug(std::string_view text) {
    std::string replaced;
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t offset = 0; offset < length;) {
        const auto start = offset;
        UChar32 scalar = 0;
        U8_NEXT(text.data(), offset, length, scalar);
        // U8_NEXT yields a negative scalar for malformed bytes; the check keeps it from the
        // category lookup, and the bytes become a "-" like other unwanted characters.
        const bool kept = scalar == '-' || scalar == '_' ||
                          (scalar >= 0 && (U_GET_GC_MASK(scalar) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0);
        if (kept) {
            replaced.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
        } else if (replaced.empty() || replaced.back() != '-') {
            replaced += '-';
        }
    }
    std::string merged;
    // A second merge is needed because a "-" from the text is kept even beside a replaced
    // character: "a -b" becomes "a--b" above and "a-b" here.
    for (const char character : replaced) {
        if (character != '-' || merged.empty() || merged.back() != '-') {
            merged += character;
        }
    }
    const auto first = merged.find_first_not_of("-_");
    if (first == std::string::npos) {
        return "raycast-extension";
    }
    const auto last = merged.find_last_not_of("-_");
    return text::lowercased(std::string_view(merged).substr(first, last - first + 1));
}

RaycastImportSourceCache::RaycastImportSourceCache(Collaborators collaborators)
    : collaborators_(std::move(collaborators)) {}

fs::path RaycastImportSourceCache::cacheRoot() const {
    return (collaborators_.directories.root / "raycast-source-cache").lexically_normal();
}

fs::path RaycastImportSourceCache::importsFolder() const {
    return collaborators_.directories.root / "raycast-imports";
}

std::string RaycastImportSourceCache::entryName(const GitHubRaycastImportSource& source) {
    // Absent parts get fixed words, so owner "a" and repository "b" alone give "a-b-default-root".
    return sanitizedSlug(source.owner + "-" + source.repository + "-" + source.ref.value_or("default") + "-" +
                         source.subpath.value_or("root"));
}

fs::path RaycastImportSourceCache::entryFolder(const GitHubRaycastImportSource& source) const {
    return cacheRoot() / entryName(source);
}

fs::path RaycastImportSourceCache::incomingFolder(const GitHubRaycastImportSource& source) const {
    // A slug holds no dot, since sanitizedSlug turns it into "-", so this name cannot coincide
    // with an entry's.
    return cacheRoot() / ("." + entryName(source) + ".incoming");
}

void RaycastImportSourceCache::ensureRootDirectory() const {
    try {
        collaborators_.fileSystem->createDirectory(cacheRoot());
    } catch (const std::exception&) {
    }
}

void RaycastImportSourceCache::removeGitMetadata(const fs::path& entry) const {
    try {
        collaborators_.fileSystem->removeItem(entry / ".git");
    } catch (const std::exception&) {
    }
}

void RaycastImportSourceCache::markUsed(const fs::path& entry) const {
    std::error_code ignored;
    fs::last_write_time(entry, std::chrono::file_clock::from_sys(collaborators_.clock->wallNow()), ignored);
}

std::optional<fs::path> RaycastImportSourceCache::cacheEntry(const fs::path& path, const fs::path& cacheRoot) {
    const auto root = cacheRoot.lexically_normal().string();
    const auto inside = path.lexically_normal().string();
    // The closing slash keeps a sibling such as "raycast-source-cache-old" from passing as inside.
    // Both paths are in normal form, so ".." steps are resolved by text and links are not
    // followed.
    const auto prefix = root.ends_with('/') ? root : root + "/";
    if (!inside.starts_with(prefix)) {
        return std::nullopt;
    }
    const auto pieces = text::nonEmptyPieces(std::string_view(inside).substr(prefix.size()), '/');
    if (pieces.empty()) {
        return std::nullopt;
    }
    // With the root "/c", the path "/c/a-b/src/x" gives "/c/a-b".
    return fs::path(prefix) / std::string(pieces.front());
}

std::int64_t RaycastImportSourceCache::directorySize(const fs::path& folder) const {
    std::int64_t total = 0;
    for (const auto& item : collaborators_.fileSystem->enumerateItems(folder)) {
        total += collaborators_.fileSystem->allocatedBytes(item);
    }
    return total;
}

void RaycastImportSourceCache::schedulePrune(std::optional<fs::path> protecting) const {
    // The job carries its own copy of the cache, so it may outlive the object it was scheduled
    // from.
    collaborators_.pruneQueue.submit([cache = *this, protecting = std::move(protecting)] { cache.prune(protecting); });
}

void RaycastImportSourceCache::prune(const std::optional<fs::path>& protecting) const {
    std::pair<RaycastImportLock::Attempt, std::unique_ptr<RaycastImportLock::Hold>> attempt;
    try {
        attempt = collaborators_.importLock->tryAcquire(importsFolder());
    } catch (const std::exception&) {
        return; // without the lock nothing may be removed; the next import schedules another
    }
    if (attempt.first == RaycastImportLock::Attempt::busy) {
        // Never wait here: that would hold a worker for the length of an import.
        collaborators_.retryExecutor->postAfter(collaborators_.limits.busyRetryDelay,
                                                [cache = *this, protecting] { cache.schedulePrune(protecting); });
        return;
    }
    // Any hold in `attempt` lasts until this call returns, covering both the choice of entries and
    // their removal.
    pruneHoldingLock(protecting);
}

void RaycastImportSourceCache::pruneHoldingLock(const std::optional<fs::path>& protecting) const {
    const auto& fileSystem = *collaborators_.fileSystem;
    const auto root = cacheRoot();
    std::vector<fs::path> listed;
    try {
        listed = fileSystem.contentsOfDirectory(root);
    } catch (const std::exception&) {
        return;
    }

    std::set<fs::path> protectedEntries;
    std::vector<fs::path> imports;
    try {
        // Hidden folders are skipped, so staging and backup folders left by an interrupted import
        // protect nothing here.
        imports = fileSystem.contentsOfDirectory(importsFolder(), {.skipsHiddenFiles = true});
    } catch (const std::exception&) {
    }
    for (const auto& import : imports) {
        const auto contents = readWholeFile(import / "raycast-import.json", RaycastImportLimits::recordBytes);
        if (!contents) {
            continue;
        }
        try {
            const auto record = nlohmann::json::parse(*contents);
            // The recorded source folder may lie deep in a checkout; the whole entry around it is
            // protected.
            if (const auto entry = cacheEntry(store_coding::requiredString(record, "sourceDirectory"), root)) {
                protectedEntries.insert(*entry);
            }
        } catch (const std::exception&) {
        }
    }
    if (protecting) {
        if (const auto entry = cacheEntry(*protecting, root)) {
            protectedEntries.insert(*entry);
        }
    }

    std::int64_t total = 0;
    std::vector<Entry> candidates;
    for (const auto& item : listed) {
        // Same normal form as cacheEntry's results, or the lookup in protectedEntries could miss.
        const auto entry = item.lexically_normal();
        if (!fileSystem.directoryExists(entry)) {
            continue;
        }
        const auto size = directorySize(entry);
        // Protected entries count towards the total although they are not removed, so they leave
        // less room for the candidates.
        total += size;
        if (!protectedEntries.contains(entry)) {
            candidates.push_back({entry, size, modificationDate(entry)});
        }
    }

    const auto& limits = collaborators_.limits;
    const auto cutoff = collaborators_.clock->wallNow() - limits.maximumAge;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Entry& lhs, const Entry& rhs) { return lhs.modifiedAt < rhs.modifiedAt; });
    auto remaining = candidates.size();
    for (const auto& candidate : candidates) {
        // Any one of the three limits is enough to remove. With the default of 9, ten recent small
        // candidates shrink to eight: removal happens at 10 and at 9 remaining and stops at 8. As
        // the oldest come first, once one is kept the rest are kept too.
        if (remaining < limits.removalStartsAt && candidate.modifiedAt >= cutoff && total <= limits.maximumTotalBytes) {
            continue;
        }
        try {
            fileSystem.removeItem(candidate.url);
            // Counted only after a successful removal, so a failure passes the burden on to the
            // next candidate.
            total -= candidate.size;
            --remaining;
        } catch (const std::exception&) {
        }
    }
}

} // namespace kestrovane
