#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/Catalog/RaycastCatalogAddresses.hpp"
#include "StoreFeature/Catalog/RaycastStoreCatalogMemoryCache.hpp"
#include "StoreFeature/Import/RaycastImportProcessClient.hpp"
#include "StoreFeature/StoreCompletion.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"
#include "StoreFeature/StorePage.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
// memory with the signature of the cache file it was built from. A page of a
// catalogue older than a day starts an update of the clone (a shallow fetch and
// a reset of the sparse checkout) and is answered from the catalogue at hand
// meanwhile; an update that fails keeps that catalogue and pages say so.
// Copies share the memory cache and the refresh in flight.
class RaycastCatalogRepository {
public:
    using Catalog = RaycastStoreCatalogMemoryCache::Catalog;

    static constexpr std::chrono::hours updateAge{24};
    // How long a failed update is not tried again by page loads.
    static constexpr std::chrono::minutes retryAfterFailure{15};

    struct Collaborators {
        KestrovaneDirectories directories;
        std::shared_ptr<const StoreFileSystem> fileSystem;
        // Runs "/usr/bin/git" without prompts (RaycastImportProcessClient::live).
        RaycastImportProcessClient git{};
        const Clock* clock = nullptr;         // dates the cache file and ages the catalogue
        WorkerPool* workers = nullptr;        // files, git and search
        MainExecutor* mainExecutor = nullptr; // where completions run
        RaycastCatalogEndpoints endpoints{};
        // A catalogue's date as the user reads it.
        std::function<std::string(WallTime)> describeDate = localDate;
    };

    // The date in the user's locale, without the time.
    [[nodiscard]] static std::string localDate(WallTime date);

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

    // The matches of `query` over the catalogue, cut to the page window, with a
    // notice while the last update failed. Starts an update when the catalogue
    // is older than `updateAge`.
    void loadStorePage(std::string query, int offset, int limit, std::vector<StoreInstalledExtension> installed,
                       const CancellationToken& token, StoreCompletion<StorePage> completion) const;

    // Fetches the catalogue's current revision now (or joins the update in
    // flight) and answers how many extensions it holds; fails with the sentence
    // that says which catalogue is kept.
    void update(const CancellationToken& token, StoreCompletion<std::string> completion) const;

    // "Refresh Store Catalogue", the action that runs `update`.
    [[nodiscard]] static LauncherAction updateAction(const LauncherCommand& command);
    // Whether `request` is the one `updateAction` runs.
    [[nodiscard]] static bool isUpdateRequest(const ExtensionRuntimeRequest& request);

    // One install command per extension, in order; `offset` is where the page
    // starts among the results.
    [[nodiscard]] std::vector<LauncherCommand> storeCommands(const std::vector<RaycastStoreExtension>& extensions,
                                                             const std::vector<StoreInstalledExtension>& installed,
                                                             int offset) const;

    // "Open in Browser", "Copy Extension URL" and "Refresh Store Catalogue" for a
    // catalogue command; none for any other command.
    [[nodiscard]] static std::vector<LauncherAction> actions(const LauncherCommand& command);

    // The description, " by " and the author, " · " and the first category.
    [[nodiscard]] static std::string storeSubtitle(const RaycastStoreExtension& extension);

    [[nodiscard]] const RaycastCatalogAddresses& addresses() const { return addresses_; }

private:
    struct Shared;
    using Reply = std::function<void(AsyncResult<Catalog>)>;

    enum class Refresh { fromClone, fromUpstream };

    // Calls `reply` on a worker thread.
    void obtainCatalog(Reply reply) const;
    void lookUpCaches(const Reply& reply) const;
    // Waits for the refresh in flight, or starts one of `kind` when none runs; an
    // upstream refresh asked for while the clone is read waits for an upstream pass after it.
    void joinRefresh(Reply reply, Refresh kind) const;
    void startUpdateWhenOld() const;
    void refresh(Refresh kind) const;
    [[nodiscard]] Catalog refreshedCatalog(Refresh kind) const;
    [[nodiscard]] Catalog cachedCatalog() const;
    [[nodiscard]] std::optional<std::string> notice() const;
    void fetchUpstream(const std::filesystem::path& clone) const;
    [[nodiscard]] std::filesystem::path ensureRepository() const;
    [[nodiscard]] bool containsManifests(const std::filesystem::path& clone) const;
    [[nodiscard]] std::vector<RaycastStoreExtension> scanExtensions(const std::filesystem::path& clone) const;
    void writeCatalogCache(const std::vector<RaycastStoreExtension>& extensions, WallTime generatedAt) const;
    void runGit(const std::vector<std::string>& arguments) const;

    Collaborators collaborators_;
    RaycastCatalogAddresses addresses_;
    std::shared_ptr<Shared> shared_;
};

} // namespace kestrovane
