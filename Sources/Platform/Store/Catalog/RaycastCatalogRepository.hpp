#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/KestrovaneDirectories.hpp"
#include "Platform/Store/Catalog/RaycastCatalogAddresses.hpp"
#include "Platform/Store/Catalog/RaycastStoreCatalogMemoryCache.hpp"
#include "Platform/Store/Import/RaycastImportProcessClient.hpp"
#include "StoreFeature/StoreCompletion.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"
#include "StoreFeature/StorePage.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrovane {

class Clock;
class MainExecutor;
class StoreFileSystem;
class WorkerPool;
struct RaycastStoreExtension;

// The store catalogue: every extension of the public extensions repository as
// launcher commands that install it. Three layers: a shallow, blob-less sparse
// clone holding only the manifests ("raycast-store/extensions"), the scanned
// list in "raycast-store/catalog-cache.json", and the search-ready catalogue in
// memory with the signature of the cache file it was built from. The clone is
// never updated: it is made anew only when it holds no manifest.
// Copies share the memory cache and the refresh in flight.
class RaycastCatalogRepository {
public:
    using Catalog = RaycastStoreCatalogMemoryCache::Catalog;

    struct Collaborators {
        KestrovaneDirectories directories;
        std::shared_ptr<const StoreFileSystem> fileSystem;
        // Runs "/usr/bin/git" without prompts (RaycastImportProcessClient::live).
        RaycastImportProcessClient git{};
        const Clock* clock = nullptr;         // dates the cache file
        WorkerPool* workers = nullptr;        // files, git and search
        MainExecutor* mainExecutor = nullptr; // where completions run
        RaycastCatalogEndpoints endpoints{};
    };

    explicit RaycastCatalogRepository(Collaborators collaborators);

    [[nodiscard]] std::filesystem::path storeFolder() const;
    [[nodiscard]] std::filesystem::path cloneFolder() const;
    [[nodiscard]] std::filesystem::path cacheFile() const;

    // The catalogue from memory, else the cache file, else the clone (made
    // first when needed). Loads that miss both caches while a refresh runs wait
    // for it and receive its catalogue or error, so git never runs twice in the
    // clone folder at once. A cancelled load drops its completion; the refresh
    // it waits for goes on, since other loads may share it.
    void loadCatalog(const CancellationToken& token, StoreCompletion<Catalog> completion) const;

    // The matches of `query` over the catalogue, cut to the page window.
    void loadStorePage(std::string query, int offset, int limit, std::vector<StoreInstalledExtension> installed,
                       const CancellationToken& token, StoreCompletion<StorePage> completion) const;

    // One install command per extension, in order; `offset` is where the page
    // starts among the results.
    [[nodiscard]] std::vector<LauncherCommand> storeCommands(const std::vector<RaycastStoreExtension>& extensions,
                                                             const std::vector<StoreInstalledExtension>& installed,
                                                             int offset) const;

    // "Open in Browser" and "Copy Extension URL" for a catalogue command; none
    // for any other command.
    [[nodiscard]] static std::vector<LauncherAction> actions(const LauncherCommand& command);

    // The description, " by " and the author, " · " and the first category.
    [[nodiscard]] static std::string storeSubtitle(const RaycastStoreExtension& extension);

    [[nodiscard]] const RaycastCatalogAddresses& addresses() const { return addresses_; }

private:
    struct Shared;
    using Reply = std::function<void(AsyncResult<Catalog>)>;

    // Calls `reply` on a worker thread.
    void obtainCatalog(Reply reply) const;
    void lookUpCaches(const Reply& reply) const;
    void refresh() const;
    [[nodiscard]] Catalog refreshedCatalog() const;
    [[nodiscard]] Catalog cachedCatalog() const;
    [[nodiscard]] std::filesystem::path ensureRepository() const;
    [[nodiscard]] bool containsManifests(const std::filesystem::path& clone) const;
    [[nodiscard]] std::vector<RaycastStoreExtension> scanExtensions(const std::filesystem::path& clone) const;
    void writeCatalogCache(const std::vector<RaycastStoreExtension>& extensions) const;
    void runGit(const std::vector<std::string>& arguments) const;

    Collaborators collaborators_;
    RaycastCatalogAddresses addresses_;
    std::shared_ptr<Shared> shared_;
};

} // namespace kestrovane
