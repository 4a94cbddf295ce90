#pragma once

#include "StoreFeature/StoreFileSystem.hpp"

#include <mutex>

namespace kestrovane {

// The one gate of all file-system work of the store, the imports, the
// catalogue and the runtimes: every call takes one lock around exactly one
// file-system operation, so calls from any thread never interleave. Whole file
// reads and writes, network reads and child processes happen outside it; the
// lock is not re-entrant and no operation calls another while holding it.
// Failures throw the operation's std::filesystem_error (or TrashError)
// unchanged, the lock released.
class LiveStoreFileSystem final : public StoreFileSystem {
public:
    [[nodiscard]] bool fileExists(const std::filesystem::path& path) const override;
    [[nodiscard]] bool directoryExists(const std::filesystem::path& path) const override;
    [[nodiscard]] bool isExecutableFile(const std::filesystem::path& path) const override;
    [[nodiscard]] bool isPrivateDirectory(const std::filesystem::path& path) const override;
    [[nodiscard]] std::int64_t allocatedBytes(const std::filesystem::path& path) const override;
    // The same defaults as the interface's, for calls on this class itself.
    [[nodiscard]] std::vector<std::filesystem::path> contentsOfDirectory(const std::filesystem::path& folder,
                                                                         ListingOptions options = {}) const override;
    [[nodiscard]] std::vector<std::filesystem::path>
    enumerateItems(const std::filesystem::path& root, ListingOptions options = {},
                   std::optional<int> maximumDepth = std::nullopt,
                   const std::set<std::string>& skippedFolderNames = {}) const override;
    void createDirectory(const std::filesystem::path& folder) const override;
    void copyItem(const std::filesystem::path& source, const std::filesystem::path& destination) const override;
    void moveItem(const std::filesystem::path& source, const std::filesystem::path& destination) const override;
    void removeItem(const std::filesystem::path& path) const override;
    void setPermissions(std::filesystem::perms permissions, const std::filesystem::path& path) const override;
    void trashItem(const std::filesystem::path& path) const override;
    [[nodiscard]] std::filesystem::path temporaryDirectory() const override;

private:
    mutable std::mutex lock_;
};

} // namespace kestrovane
