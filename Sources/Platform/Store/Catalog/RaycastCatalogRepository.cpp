/*
 * Serves the extension catalogue from the nearest layer that has it and fills the nearer layers on
 * the way back. Both public loads go through obtainCatalog() to lookUpCaches() on a worker, which
 * answers from memory or the cache file or else queues the reply for a refresh. The refresh
 * prepares the git clone, scans its manifests, writes the cache file, stores the catalogue in
 * memory and then answers all queued replies. Searching a page also happens on a worker; only the
 * caller's completion is posted to the main executor.
 */
#include "Platform/Store/Catalog/RaycastCatalogRepository.hpp"

#include "KestrovaneShared/AtomicFile.hpp"
#include "KestrovaneShared/Clock.hpp"
#include "KestrovaneShared/JsonDecoding.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/Text.hpp"
#include "KestrovaneShared/WorkerPool.hpp"
#include "Platform/Store/Catalog/RaycastStoreCatalogCache.hpp"
#include "Platform/Store/Catalog/RaycastStoreCatalogIndex.hpp"
#include "Platform/Store/Catalog/RaycastStoreError.hpp"
#include "Platform/Store/Catalog/RaycastStoreManifest.hpp"
#include "Platform/Store/Import/ImportFileSupport.hpp"
#include "Platform/Store/StoreFileSystem.hpp"

#include <algorithm>
#include <mutex>

namespace kestrovane {

namespace fs = std::filesystem;

// Worker tasks capture copies of the repository, so this state lives behind a shared pointer and
// outlasts the object that started the load.
struct RaycastCatalogRepository::Shared {
    RaycastStoreCatalogMemoryCache memoryCache;
    // The loads waiting for the refresh in flight; empty when none runs.
    std::mutex refreshLock;
    std::vector<Reply> refreshWaiters;
};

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
    auto* main = collaborators_.mainExecutor;
    // Reply is a std::function and needs copyable captures, so its copies share one completion
    // through this pointer.
    auto shared = std::make_shared<StoreCompletion<Catalog>>(std::move(completion));
    obtainCatalog([main, token, shared](AsyncResult<Catalog> result) {
        main->post([token, shared, result = std::move(result)]() mutable {
            // Checked again on the main executor, so a cancellation that comes after the post
            // still drops the completion.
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
    obtainCatalog([self = *this, main, token, shared, query = std::move(query), offset, limit,
                   installed = std::move(installed)](AsyncResult<Catalog> catalog) {
        // A load cancelled while it waited is spared the search.
        if (token.isCancelled()) {
            return;
        }
        auto page = [&]() -> AsyncResult<StorePage> {
            if (catalog.failed()) {
                return catalog.failure();
            }
            const auto results = searchExtensions(query, *catalog.value());
            const auto count = static_cast<int>(results.size());
            const auto window = RaycastStorePageWindow::of(count, offset, limit);
            const std::vector<RaycastStoreExtension> extensions(results.begin() + window.start,
                                                                results.begin() + window.end);
            // totalCount counts all matches, not those of this page, so the caller can tell
            // whether more follow. The commands are numbered from window.start, where the cut
            // really begins, rather than from the requested offset.
            return StorePage{.commands = self.storeCommands(extensions, installed, window.start), .totalCount = count};
        }();
        main->post([token, shared, page = std::move(page)]() mutable {
            if (!token.isCancelled()) {
                (*shared)(std::move(page));
            }
        });
    });
}

void RaycastCatalogRepository::obtainCatalog(Reply reply) const {
    collaborators_.workers->submit([self = *this, reply = std::move(reply)] { self.lookUpCaches(reply); });
}

void RaycastCatalogRepository::lookUpCaches(const Reply& reply) const {
    // Taken before the file is read. If the file is replaced in between, the catalogue is stored
    // under the older signature, and the next load sees a mismatch and reads again.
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
    bool startsRefresh = false;
    {
        // Testing for an empty list and joining it must happen under one lock. Of three loads that
        // miss together, the first finds the list empty and starts the refresh, and the other two
        // only add their replies.
        std::lock_guard lock(shared_->refreshLock);
        startsRefresh = shared_->refreshWaiters.empty();
        shared_->refreshWaiters.push_back(reply);
    }
    if (startsRefresh) {
        collaborators_.workers->submit([self = *this] { self.refresh(); });
    }
}

void RaycastCatalogRepository::refresh() const {
    // Every exception is turned into a failure so that the code below still runs. Otherwise the
    // waiters would get no answer and the list would stay non-empty, which would keep later loads
    // from starting a refresh.
    AsyncResult<Catalog> result = [this]() -> AsyncResult<Catalog> {
        try {
            return refreshedCatalog();
        } catch (...) {
            return AsyncFailure::describing(std::current_exception());
        }
    }();
    std::vector<Reply> waiters;
    {
        // The swap empties the list, so a later miss can start a new refresh, for instance after a
        // failure. The replies run once the lock is released, because a reply may do a whole
        // search and would hold up other loads.
        std::lock_guard lock(shared_->refreshLock);
        waiters.swap(shared_->refreshWaiters);
    }
    for (const auto& waiter : waiters) {
        waiter(result);
    }
}

RaycastCatalogRepository::Catalog RaycastCatalogRepository::refreshedCatalog() const {
    const auto clone = ensureRepository();
    auto extensions = scanExtensions(clone);
    // Thrown before anything is written or stored, so an empty scan does not replace either cache.
    if (extensions.empty()) {
        throw RaycastStoreError::emptyCatalog(clone.string());
    }
    writeCatalogCache(extensions);
    auto catalog = std::make_shared<const RaycastStoreCatalogIndex>(std::move(extensions));
    // Taken after the write, so a failed write keeps the catalogue under the
    // signature of a missing file and the next load is served from memory.
    shared_->memoryCache.store(catalog, RaycastStoreCatalogSignature::of(cacheFile()));
    return catalog;
}

// Returns null for a file that is missing, malformed, of another version or without extensions.
// The caller treats all of these as a miss and refreshes, which rewrites the file.
RaycastCatalogRepository::Catalog RaycastCatalogRepository::cachedCatalog() const {
    const auto text = readWholeFile(cacheFile());
    if (!text) {
        return nullptr;
    }
    try {
        auto cache = RaycastStoreCatalogCache::decoded(*text);
        if (cache.version != RaycastStoreCatalogCache::currentVersion || cache.extensions.empty()) {
            return nullptr;
        }
        return std::make_shared<const RaycastStoreCatalogIndex>(std::move(cache.extensions));
    } catch (const JsonDecodingError&) {
        return nullptr;
    }
}

// Returns a clone that holds at least one manifest, or throws. An existing clone gets one attempt
// at repair before it is deleted and made anew.
fs::path RaycastCatalogRepository::ensureRepository() const {
    const auto& files = *collaborators_.fileSystem;
    const auto clone = cloneFolder();
    files.createDirectory(storeFolder());
    if (files.fileExists(clone / ".git")) {
        // A clone can lack manifests when an earlier run ended between the clone and the
        // sparse-checkout step, so that step is repeated before the folder is given up.
        if (!containsManifests(clone)) {
            runGit({"-C", clone.string(), "sparse-checkout", "set", "--no-cone", "extensions/*/package.json"});
        }
        if (containsManifests(clone)) {
            return clone;
        }
        files.removeItem(clone);
    }
    // Reached with a folder that has no ".git", such as a leftover; git refuses to clone into an
    // existing folder that is not empty.
    if (files.fileExists(clone)) {
        files.removeItem(clone);
    }
    runGit({"clone", "--depth", "1", "--filter=blob:none", "--sparse", collaborators_.endpoints.repositoryURL,
            clone.string()});
    // The pattern names single files, which cone mode cannot express since it selects whole
    // directories, hence --no-cone.
    runGit({"-C", clone.string(), "sparse-checkout", "set", "--no-cone", "extensions/*/package.json"});
    if (!containsManifests(clone)) {
        throw RaycastStoreError::emptyCatalog(clone.string());
    }
    return clone;
}

// One extension folder with a package.json is enough. A folder that cannot be listed counts as
// having none, which leads ensureRepository() to repair or clone again.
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
        // The empty result becomes the emptyCatalog error in refreshedCatalog().
        return {};
    }
    std::vector<RaycastStoreExtension> extensions;
    for (const auto& item : items) {
        const auto text = readWholeFile(item / "package.json");
        auto slug = item.filename().string();
        if (!text || slug.empty()) {
            continue;
        }
        try {
            // The folder name serves as the slug. A manifest that does not decode costs only its
            // own extension, not the whole catalogue.
            extensions.push_back(RaycastStoreManifest::decoded(*text).storeExtension(std::move(slug)));
        } catch (const JsonDecodingError&) {
            continue;
        }
    }
    // Equal titles keep the order in which their folders were listed.
    std::ranges::stable_sort(extensions, [](const RaycastStoreExtension& lhs, const RaycastStoreExtension& rhs) {
        return text::localizedStandardCompare(lhs.title, rhs.title) < 0;
    });
    return extensions;
}

void RaycastCatalogRepository::writeCatalogCache(const std::vector<RaycastStoreExtension>& extensions) const {
    // The cache only spares the next start a scan: the load goes on without it.
    try {
        collaborators_.fileSystem->createDirectory(storeFolder());
        const RaycastStoreCatalogCache cache{.generatedAt = collaborators_.clock->wallNow(), .extensions = extensions};
        writeFileAtomically(cacheFile(), cache.encoded());
    } catch (const std::exception&) {
    }
}

void RaycastCatalogRepository::runGit(const std::vector<std::string>& arguments) const {
    // Shared by every waiting load, so no one load's cancellation stops it; the
    // runner's time limit bounds it.
    collaborators_.git.runGit(arguments, CancellationToken());
}

} // namespace kestrovane
