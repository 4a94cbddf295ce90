#pragma once

#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane::test {

// The store's file system of tests, straight over the disk with std::filesystem
// and nothing of the desktop: an executable file is one with any execute bit, a
// private folder one without access for group and others, and there is no
// trash to move items to.
class DiskStoreFileSystem final : public StoreFileSystem {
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
};

} // namespace kestrovane::test
