/*
 * Serves the store catalogue from the nearest layer that holds it and refreshes it through git.
 * Both loads go through obtainCatalog to a worker, where lookUpCaches tries memory, then the cache
 * file, and then joins a refresh; update skips the caches and joins an upstream refresh directly.
 * A refresh brings the clone up, scans its manifests, rewrites the cache file and the memory
 * cache, and then answers its waiters. The `running` field admits one refresh at a time, across
 * copies too. Completions are posted to the main executor and dropped there if their token is
 * cancelled.
 */
#include "StoreFeature/Catalog/RaycastCatalogRepository.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"
#include "StoreFeature/Catalog/RaycastStoreCatalogCache.hpp"
#include "StoreFeature/Catalog/RaycastStoreCatalogIndex.hpp"
#include "StoreFeature/Catalog/RaycastStoreError.hpp"
#include "StoreFeature/Catalog/RaycastStoreManifest.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace kestrovane {

namespace fs = std::filesystem;

// State common to all copies of a repository. Both waiter lists are empty while nothing runs, and
// upstreamWaiters fills only while a clone read runs. A refresh started by startUpdateWhenOld can
// run with no waiter at all.
struct RaycastCatalogRepository::Shared {
    RaycastStoreCatalogMemoryCache memoryCache;
    // Guards the fields below.
    std::mutex lock;
    // The refresh that runs, if any; the loads waiting for it. An update asked for while
    // the clone is only being read waits for the upstream pass that follows that read.
    std::optional<Refresh> running;
    std::vector<Reply> refreshWaiters;
    std::vector<Reply> upstreamWaiters;
    // When the catalogue at hand was read from upstream; none before one is at hand.
    std::optional<WallTime> catalogDate;
    // Why the last update failed, and when; none once one succeeded.
    std::optional<std::string> updateFailure;
    // Also set after a successful update, so it means something only while updateFailure holds a
    // value. Monotonic time keeps changes of the wall clock from stretching or cutting the pause
    // before a retry.
    MonotonicTime failedAt{};
};

std::string RaycastCatalogRepository::localDate(WallTime date) {
    return LocalCalendar::currentForUser().formattedFromTemplate(date, "yMMMd");
}

// addresses_ reads the endpoints from collaborators_, not from the moved parameter, so
// collaborators_ has to stay declared before it. Throws std::invalid_argument when a web root is
// unusable.
RaycastCatalogRepository::RaycastCatalogRepository(Collaborators collaborators)
    : collaborators_(std::move(collaborators)), addresses_(collaborators_.endpoints),
      shared_(std::make_shared<Shared>()) {}

fs::path RaycastCatalogRepository::storeFolder() const {
    return collaborators_.directories.root / "raycast-store";
}

fs::path RaycastCatalogRepository::cloneFolder() const {
    return storeFolder() / "extensions";
}

fs::path RaycastCatalogRepository::cacheFile() const {
    return storeFolder() / raycastStoreCatalogCacheFileName;
}

void RaycastCatalogRepository::loadCatalog(const CancellationToken& token, StoreCompletion<Catalog> completion) const {
    // The reply keeps this raw pointer after the call returns, so the executor has to outlive
    // every pending load.
    auto* main = collaborators_.mainExecutor;
    auto shared = std::make_shared<StoreCompletion<Catalog>>(std::move(completion));
    obtainCatalog([main, token, shared](AsyncResult<Catalog> result) {
        main->post([token, shared, result = std::move(result)]() mutable {
            if (!token.isCancelled()) {
                (*shared)(std::move(result));
            }
        });
    });
}

void RaycastCatalogRepository::loadStorePage(std::string query, int offset, int limit,
                                             std::vector<StoreInstalledExtension> installed,
                                             const CancellationToken& token,
                                             StoreCompletion<StorePage> completion) const {
    auto* main = collaborators_.mainExecutor;
    auto shared = std::make_shared<StoreCompletion<StorePage>>(std::move(completion));
    // The copy keeps the shared state alive if the repository is destroyed before the answer
    // arrives. Search and page building run on the worker that replies, not on the main executor.
    obtainCatalog([self = *this, main, token, shared, query = std::move(query), offset, limit,
                   installed = std::move(installed)](AsyncResult<Catalog> catalog) {
        // Spares the search for a cancelled load; the check on the main executor still decides
        // whether the completion runs.
        if (token.isCancelled()) {
            return;
        }
        auto page = [&]() -> AsyncResult<StorePage> {
            if (catalog.failed()) {
                return catalog.failure();
            }
            const auto results = searchExtensions(query, *catalog.value());
            const auto count = static_cast<int>(results.size());
            // The iterator arithmetic below relies on the window satisfying 0 <= start <= end <=
            // count.
            const auto window = RaycastStorePageWindow::of(count, offset, limit);
            const std::vector<RaycastStoreExtension> extensions(results.begin() + window.start,
                                                                results.begin() + window.end);
            // Only queues a refresh, so this page is still cut from the catalogue already
            // obtained.
            self.startUpdateWhenOld();
            return StorePage{.commands = self.storeCommands(extensions, installed, window.start),
                             .totalCount = count,
                             .notice = self.notice()};
        }();
        main->post([token, shared, page = std::move(page)]() mutable {
            if (!token.isCancelled()) {
                (*shared)(std::move(page));
            }
        });
    });
}

void RaycastCatalogRepository::update(const CancellationToken& token, StoreCompletion<std::string> completion) const {
    auto* main = collaborators_.mainExecutor;
    auto shared = std::make_shared<StoreCompletion<std::string>>(std::move(completion));
    collaborators_.workers->submit([self = *this, main, token, shared] {
        self.joinRefresh(
            [self, main, token, shared](AsyncResult<Catalog> catalog) {
                // refresh records a failure before it calls its waiters, so notice() can combine
                // it with the date of the catalogue that is kept. With no catalogue at hand there
                // is no notice, and the bare error is answered.
                AsyncResult<std::string> answer =
                    catalog.failed()
                        ? AsyncResult<std::string>(AsyncFailure(self.notice().value_or(catalog.failure().message())))
                        : AsyncResult<std::string>("The store catalogue is up to date: " +
                                                   std::to_string(catalog.value()->extensions.size()) + " extensions.");
                main->post([token, shared, answer = std::move(answer)]() mutable {
                    if (!token.isCancelled()) {
                        (*shared)(std::move(answer));
                    }
                });
            },
            Refresh::fromUpstream);
    });
}

void RaycastCatalogRepository::obtainCatalog(Reply reply) const {
    collaborators_.workers->submit([self = *this, reply = std::move(reply)] { self.lookUpCaches(reply); });
}

void RaycastCatalogRepository::lookUpCaches(const Reply& reply) const {
    // Taken before the file is read. If a refresh replaces the file in between, the new content is
    // stored under the old signature and the next load just reads the file again; taken
    // afterwards, old content could pass as current.
    const auto signature = RaycastStoreCatalogSignature::of(cacheFile());
    if (auto catalog = shared_->memoryCache.catalog(signature)) {
        reply(std::move(catalog));
        return;
    }
    if (auto catalog = cachedCatalog()) {
        shared_->memoryCache.store(catalog, signature);
        reply(std::move(catalog));
        return;
    }
    joinRefresh(reply, Refresh::fromClone);
}

// A load may join either kind of refresh, but an update may not join a clone read, which need not
// contact upstream. Such an update is parked, and the finishing refresh starts a pass for it.
void RaycastCatalogRepository::joinRefresh(Reply reply, Refresh kind) const {
    {
        const std::lock_guard lock(shared_->lock);
        if (shared_->running == Refresh::fromClone && kind == Refresh::fromUpstream) {
            shared_->upstreamWaiters.push_back(std::move(reply));
            return;
        }
        // Queued under the same lock that tests `running`. refresh takes the waiters and settles
        // `running` in one locked step, so no reply can land in a list that nobody will empty.
        shared_->refreshWaiters.push_back(std::move(reply));
        if (shared_->running) {
            return;
        }
        shared_->running = kind;
    }
    collaborators_.workers->submit([self = *this, kind] { self.refresh(kind); });
}

void RaycastCatalogRepository::startUpdateWhenOld() const {
    const auto& clock = *collaborators_.clock;
    {
        const std::lock_guard lock(shared_->lock);
        // Wall time, because the date comes from the cache file and has to hold across restarts.
        // At 23 hours the catalogue is current, at exactly 24 it is not, and one without a date
        // counts as old.
        const bool current = shared_->catalogDate && clock.wallNow() - *shared_->catalogDate < updateAge;
        const bool failedLately =
            shared_->updateFailure && clock.monotonicNow() - shared_->failedAt < retryAfterFailure;
        if (shared_->running || current || failedLately) {
            return;
        }
        // Set before the lock is released, so a second page load arriving now does not start
        // another refresh. No waiter is added: the result goes to the caches and to loads that
        // join meanwhile.
        shared_->running = Refresh::fromUpstream;
    }
    collaborators_.workers->submit([self = *this] { self.refresh(Refresh::fromUpstream); });
}

void RaycastCatalogRepository::refresh(Refresh kind) const {
    // Every exception becomes a failed result. If one escaped, `running` would stay set and later
    // loads that miss the caches would wait forever.
    AsyncResult<Catalog> result = [this, kind]() -> AsyncResult<Catalog> {
        try {
            return refreshedCatalog(kind);
        } catch (...) {
            return AsyncFailure::describing(std::current_exception());
        }
    }();
    std::vector<Reply> waiters;
    bool upstreamNext = false;
    {
        const std::lock_guard lock(shared_->lock);
        // A clone read leaves the last update's failure in place, as it does not settle whether
        // updating works again.
        if (kind == Refresh::fromUpstream) {
            shared_->updateFailure =
                result.failed() ? std::optional(result.failure().message()) : std::optional<std::string>();
            shared_->failedAt = collaborators_.clock->monotonicNow();
        }
        // The order matters: `waiters` starts empty, so this swap empties refreshWaiters, and the
        // next one moves the parked updates into it and leaves upstreamWaiters empty. `running`
        // then passes straight to the upstream pass, with no gap in which another refresh could
        // start.
        waiters.swap(shared_->refreshWaiters);
        shared_->refreshWaiters.swap(shared_->upstreamWaiters);
        upstreamNext = !shared_->refreshWaiters.empty();
        shared_->running = upstreamNext ? std::optional(Refresh::fromUpstream) : std::nullopt;
    }
    // Called after the lock is released, because waiters call notice() and startUpdateWhenOld(),
    // which take the same non-recursive mutex.
    for (const auto& waiter : waiters) {
        waiter(result);
    }
    if (upstreamNext) {
        collaborators_.workers->submit([self = *this] { self.refresh(Refresh::fromUpstream); });
    }
}

RaycastCatalogRepository::Catalog RaycastCatalogRepository::refreshedCatalog(Refresh kind) const {
    const auto& files = *collaborators_.fileSystem;
    // Without a clone there is nothing to fetch into: ensureRepository makes a new one, which
    // already holds the current revision, and the fetch is skipped.
    const auto updatesClone = kind == Refresh::fromUpstream && files.fileExists(cloneFolder() / ".git");
    const auto clone = updatesClone ? cloneFolder() : ensureRepository();
    if (updatesClone) {
        fetchUpstream(clone);
    }
    auto extensions = scanExtensions(clone);
    // Thrown before anything is written, so an empty scan cannot replace a good cache file or the
    // catalogue in memory.
    if (extensions.empty()) {
        throw RaycastStoreError::emptyCatalog(clone.string());
    }
    const auto now = collaborators_.clock->wallNow();
    // Has to come before the next statement, which moves the list away.
    writeCatalogCache(extensions, now);
    auto catalog = std::make_shared<const RaycastStoreCatalogIndex>(std::move(extensions));
    // Taken after the write, so a failed write keeps the catalogue under the
    // signature of a missing file and the next load is served from memory.
    shared_->memoryCache.store(catalog, RaycastStoreCatalogSignature::of(cacheFile()));
    const std::lock_guard lock(shared_->lock);
    shared_->catalogDate = now;
    return catalog;
}

RaycastCatalogRepository::Catalog RaycastCatalogRepository::cachedCatalog() const {
    const auto text = readWholeFile(cacheFile());
    if (!text) {
        return nullptr;
    }
    try {
        auto cache = RaycastStoreCatalogCache::decoded(*text);
        // A file of another version or without extensions counts as missing, so the caller falls
        // back to the clone.
        if (cache.version != RaycastStoreCatalogCache::currentVersion || cache.extensions.empty()) {
            return nullptr;
        }
        {
            const std::lock_guard lock(shared_->lock);
            // Restores the age along with the list: a file written 30 hours ago makes the first
            // page start an update.
            shared_->catalogDate = cache.generatedAt;
        }
        return std::make_shared<const RaycastStoreCatalogIndex>(std::move(cache.extensions));
    } catch (const JsonDecodingError& error) {
        // Only a cache: the catalogue is read from its clone again and the file rewritten.
        Logger("Store").warning(fmt::format("Could not read the store catalogue's cache {}: {}; it is built again",
                                            cacheFile().string(), error.what()));
        return nullptr;
    }
}

std::optional<std::string> RaycastCatalogRepository::notice() const {
    const std::lock_guard lock(shared_->lock);
    // Both are needed: without a date there is no catalogue that the sentence could say is being
    // shown.
    if (!shared_->updateFailure || !shared_->catalogDate) {
        return std::nullopt;
    }
    // "Could not reach github.com." becomes "Could not reach github.com; showing …".
    const auto& failure = *shared_->updateFailure;
    // describeDate runs with the lock held, so a replacement for it must not call back into this
    // repository's loads or updates.
    return std::string(trimmingCharacters(failure, ".")) + "; showing the catalogue from " +
           collaborators_.describeDate(*shared_->catalogDate) + ".";
}

void RaycastCatalogRepository::fetchUpstream(const fs::path& clone) const {
    // The clone's partial-clone settings keep file contents out of the fetch;
    // the reset brings only the sparse checkout's manifests into the folder.
    runGit({"-C", clone.string(), "fetch", "--depth", "1", "origin", "HEAD"});
    // A fetch of depth 1 may bring a commit with no known link to the old one, so the folder is
    // reset to it instead of merged. Changes made to tracked files in the clone are lost.
    runGit({"-C", clone.string(), "reset", "--hard", "FETCH_HEAD"});
}

// Reuses a clone that has manifests, tries to repair one that has none, and otherwise starts over.
fs::path RaycastCatalogRepository::ensureRepository() const {
    const auto& files = *collaborators_.fileSystem;
    const auto clone = cloneFolder();
    files.createDirectory(storeFolder());
    if (files.fileExists(clone / ".git")) {
        // A clone interrupted before its sparse checkout was set has ".git" but no manifests;
        // setting the patterns again can complete it without a new download of the repository.
        if (!containsManifests(clone)) {
            runGit({"-C", clone.string(), "sparse-checkout", "set", "--no-cone", "extensions/*/package.json"});
        }
        if (containsManifests(clone)) {
            return clone;
        }
        files.removeItem(clone);
    }
    // Reached with a folder that has no ".git". git refuses to clone into a folder that is not
    // empty, so it has to go first.
    if (files.fileExists(clone)) {
        files.removeItem(clone);
    }
    runGit({"clone", "--depth", "1", "--filter=blob:none", "--sparse", collaborators_.endpoints.repositoryURL,
            clone.string()});
    // "--sparse" checks out only top-level files at first; this brings in the manifests.
    // "--no-cone" is needed because the pattern names files through a wildcard, while cone mode
    // takes directories.
    runGit({"-C", clone.string(), "sparse-checkout", "set", "--no-cone", "extensions/*/package.json"});
    if (!containsManifests(clone)) {
        throw RaycastStoreError::emptyCatalog(clone.string());
    }
    return clone;
}

// One extension folder with a manifest is enough. A folder that cannot be listed, such as a
// missing "extensions", counts as having none.
bool RaycastCatalogRepository::containsManifests(const fs::path& clone) const {
    const auto& files = *collaborators_.fileSystem;
    try {
        const auto items = files.contentsOfDirectory(clone / "extensions", {.skipsHiddenFiles = true});
        return std::ranges::any_of(items,
                                   [&](const fs::path& item) { return files.fileExists(item / "package.json"); });
    } catch (const fs::filesystem_error&) {
        return false;
    }
}

std::vector<RaycastStoreExtension> RaycastCatalogRepository::scanExtensions(const fs::path& clone) const {
    std::vector<fs::path> items;
    try {
        items = collaborators_.fileSystem->contentsOfDirectory(clone / "extensions", {.skipsHiddenFiles = true});
    } catch (const fs::filesystem_error&) {
        // refreshedCatalog turns the empty list into an emptyCatalog error.
        return {};
    }
    std::vector<RaycastStoreExtension> extensions;
    for (const auto& item : items) {
        const auto text = readWholeFile(item / "package.json");
        // The folder's name is the slug; it is not read from the manifest.
        auto slug = item.filename().string();
        if (!text || slug.empty()) {
            continue;
        }
        // A manifest that does not decode costs only its own extension, not the scan.
        try {
            extensions.push_back(RaycastStoreManifest::decoded(*text).storeExtension(std::move(slug)));
        } catch (const JsonDecodingError&) {
            continue;
        }
    }
    // Stable, so extensions with equal titles keep the order of the directory listing.
    std::ranges::stable_sort(extensions, [](const RaycastStoreExtension& lhs, const RaycastStoreExtension& rhs) {
        return text::localizedStandardCompare(lhs.title, rhs.title) < 0;
    });
    return extensions;
}

void RaycastCatalogRepository::writeCatalogCache(const std::vector<RaycastStoreExtension>& extensions,
                                                 WallTime generatedAt) const {
    // The cache only spares the next start a scan: the load goes on without it.
    try {
        collaborators_.fileSystem->createDirectory(storeFolder());
        const RaycastStoreCatalogCache cache{.generatedAt = generatedAt, .extensions = extensions};
        // Other workers may read this file in lookUpCaches at the same moment, so it has to be
        // replaced whole and not written in place.
        writeFileAtomically(cacheFile(), cache.encoded());
    } catch (const std::exception& error) {
        Logger("Store").warning(std::string("Could not keep the store catalogue's cache: ") + error.what());
    }
}

void RaycastCatalogRepository::runGit(const std::vector<std::string>& arguments) const {
    // Shared by every waiting load, so no one load's cancellation stops it; the
    // runner's time limit bounds it.
    collaborators_.git.runGit(arguments, CancellationToken());
}

} // namespace kestrovane
