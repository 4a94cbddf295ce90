#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class StoreFileSystem;

// Turns the loose icon names of extension manifests (a file in "assets", a
// path in the package, an absolute or "~" path) into paths of files that
// exist. Web addresses are never resolved: only local images can be drawn.
// Holds no state; every check is one call of the store's file system.
struct RaycastLocalImageResolver {
    using AssetPaths = std::map<std::string, std::string>;

    std::shared_ptr<const StoreFileSystem> fileSystem;

    // The untrimmed text when a file or folder is there.
    [[nodiscard]] std::optional<std::string> existingPath(const std::optional<std::string>& path) const;
    // The first existing file of: the absolute (or "~") path, the package's
    // "assets" folder, the package folder.
    [[nodiscard]] std::optional<std::string> resolveImagePath(const std::optional<std::string>& icon,
                                                              const std::filesystem::path& packageRoot) const;
    // Every image below the package's "assets" folder, keyed "assetPath:" with
    // its path relative to that folder and, for the first walked of a name,
    // with its bare file name. Unreadable items are skipped.
    void collectAssetPaths(const std::string& packageFolder, AssetPaths& assetPaths) const;

    // Whether the lower-cased extension of `path` names an image format.
    [[nodiscard]] static bool isImageFile(const std::filesystem::path& path);
};

} // namespace kestrovane
