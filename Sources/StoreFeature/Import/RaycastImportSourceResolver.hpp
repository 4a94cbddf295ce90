#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "StoreFeature/Import/GitHubContentsItem.hpp"
#include "StoreFeature/Import/RaycastImportHosts.hpp"
#include "StoreFeature/Import/RaycastImportProcessClient.hpp"
#include "StoreFeature/Import/RaycastImportSource.hpp"
#include "StoreFeature/Import/RaycastImportSourceCache.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class StoreFileSystem;
class URL;

// Limits of a contents-interface download, past which git takes over.
struct GitHubContentsLimits {
    std::size_t maximumFiles = 5'000;
    std::int64_t maximumTotalBytes = 268'435'456;
};

// Turns an import input into a folder holding an extension's package: a local
// folder in place, or a GitHub source fetched into (or reused from) the source
// cache. Every operation blocks the calling worker thread; one runs at a time
// per import, under the whole-import lock the import holds.
class RaycastImportSourceResolver {
public:
    struct Collaborators {
        KestrovaneDirectories directories;
        HTTPDataClient httpClient;
        RaycastImportProcessClient processClient;
        std::shared_ptr<const StoreFileSystem> fileSystem;
        RaycastImportSourceCache cache;
        RaycastImportEndpoints endpoints{};
        GitHubContentsLimits contentsLimits{};
    };

    explicit RaycastImportSourceResolver(Collaborators collaborators);

    // Creates the imports and cache folders and schedules a prune; ignores failures.
    void ensureImportsDirectory() const;
    [[nodiscard]] std::optional<LocalRaycastImportSource> localSource(std::string_view text) const;
    // Throws RaycastImportError (noExtension for a store page that does not
    // exist, unreachableHost when the store cannot be reached) or the HTTP
    // client's other HTTPDataError.
    [[nodiscard]] RaycastImportSource resolveSource(std::string_view input, const CancellationToken& token) const;
    // Throws a file-system error, git's RaycastToolError, or RaycastImportError
    // noExtension for a GitHub source without an extension's "package.json".
    [[nodiscard]] PreparedRaycastImportSource prepareSource(const RaycastImportSource& source,
                                                            const CancellationToken& token) const;

    // The GitHub checkout of a source into the cache, fetched anew: the cached
    // copy is replaced only once the fetch is complete. Throws
    // RaycastImportError noExtension where the source names nothing that exists.
    [[nodiscard]] std::filesystem::path checkoutDirectory(const GitHubRaycastImportSource& source,
                                                          const CancellationToken& token) const;
    void downloadContents(const GitHubRaycastImportSource& source, const std::string& path,
                          const std::filesystem::path& checkout, const CancellationToken& token) const;
    [[nodiscard]] std::vector<GitHubContentsItem> contentsItems(const GitHubRaycastImportSource& source,
                                                                const std::string& path,
                                                                const CancellationToken& token) const;
    void sparseCheckout(const GitHubRaycastImportSource& source, const std::string& subpath,
                        const std::filesystem::path& checkout, const CancellationToken& token) const;

    // The address the source was named by: repository, then "tree" and the ref,
    // then the sub-folder.
    [[nodiscard]] static std::string githubDescription(const GitHubRaycastImportSource& source);

private:
    struct DownloadBudget;

    [[nodiscard]] GitHubRaycastImportSource storePageSource(const URL& address, const std::string& input,
                                                            const CancellationToken& token) const;
    [[nodiscard]] std::string repositoryAddress(const GitHubRaycastImportSource& source) const;
    void downloadContents(const GitHubRaycastImportSource& source, const std::string& path,
                          const std::filesystem::path& checkout, DownloadBudget& budget,
                          const CancellationToken& token) const;
    void downloadFile(const GitHubContentsItem& item, const std::filesystem::path& checkout, DownloadBudget& budget,
                      const CancellationToken& token) const;
    void cloneRepository(const GitHubRaycastImportSource& source, const std::filesystem::path& checkout,
                         const CancellationToken& token) const;
    // The source's files into the absent `folder`.
    void fetch(const GitHubRaycastImportSource& source, const std::filesystem::path& folder,
               const CancellationToken& token) const;

    Collaborators collaborators_;
};

// The "package.json" in `folder`, or the first one up to four levels below it.
// Throws RaycastImportError missingPackageJSON.
[[nodiscard]] std::filesystem::path packageManifestURL(const std::filesystem::path& folder,
                                                       const StoreFileSystem& fileSystem);

} // namespace kestrovane
