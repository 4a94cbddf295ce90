/*
 * Turns icon text into a path on disk, and gathers a package's images into a map that the caller
 * owns. A lookup that finds nothing gives an empty result, not an error, so one missing icon
 * doesn't stop the caller. The resolver and the map filling both ask the same file system object,
 * which must be set.
 */
#include "StoreFeature/Import/RaycastLocalImageResolver.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <set>
#include <string_view>

namespace fs = std::filesystem;

namespace kestrovane {

std::optional<std::string> RaycastLocalImageResolver::existingPath(const std::optional<std::string>& path) const {
    if (!path || text::trimmed(*path).empty() || !fileSystem->fileExists(*path)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> RaycastLocalImageResolver::resolveImagePath(const std::optional<std::string>& icon,
                                                                       const fs::path& packageRoot) const {
    if (!icon) {
        return std::nullopt;
    }
    const auto name = text::trimmed(*icon);
    if (name.empty()) {
        return std::nullopt;
    }
    if (const auto address = URL::parsed(name); address && !address->scheme().empty()) {
        return std::nullopt;
    }
    if (const auto expanded = PathResolver::expandingTilde(name);
        expanded.starts_with('/') && fileSystem->fileExists(expanded)) {
        return expanded;
    }
    for (const auto& candidate : {packageRoot / "assets" / name, packageRoot / name}) {
        if (fileSystem->fileExists(candidate)) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

void RaycastLocalImageResolver::collectAssetPaths(const std::string& packageFolder, AssetPaths& assetPaths) const {
    if (text::trimmed(packageFolder).empty()) {
        return;
    }
    const auto assets = (fs::path(packageFolder) / "assets").lexically_normal();
    if (!fileSystem->directoryExists(assets)) {
        return;
    }
    // The closing slash is cut off with the folder, so "/p/assets/icons/a.png" leaves
    // "icons/a.png" and not "/icons/a.png".
    const auto prefix = assets.string() + "/";
    for (const auto& item : fileSystem->enumerateItems(assets, {.skipsHiddenFiles = true})) {
        if (fileSystem->directoryExists(item) || !isImageFile(item)) {
            continue;
        }
        const auto path = item.lexically_normal().string();
        const auto relativeName = path.starts_with(prefix) ? path.substr(prefix.size()) : item.filename().string();
        // A relative path overwrites, a bare name only fills a free key. So "icons/a.png" may
        // claim "assetPath:a.png" at first, but an "a.png" directly in the folder takes that key
        // whichever is walked first.
        assetPaths.insert_or_assign("assetPath:" + relativeName, path);
        assetPaths.try_emplace("assetPath:" + item.filename().string(), path);
    }
}

bool RaycastLocalImageResolver::isImageFile(const fs::path& path) {
    static const std::set<std::string, std::less<>> imageExtensions = {"gif", "icns", "ico", "jpeg",
                                                                       "jpg", "png",  "svg", "webp"};
    const auto extension = path.extension().string();
    // The empty check must come first, since substr(1) throws on an empty view. The 1 drops the
    // dot: ".PNG" is looked up as "png".
    return !extension.empty() && imageExtensions.contains(text::lowercased(std::string_view(extension).substr(1)));
}

} // namespace kestrovane
