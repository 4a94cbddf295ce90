/*
 * Removes the store's own packages from a manifest's dependency maps and tells whether npm has
 * anything left to install. Removal must come before the count, so that a map emptied by it does
 * not count.
 */
#include "StoreFeature/Import/RaycastBuildManifest.hpp"

#include <nlohmann/json.hpp>

#include <array>

namespace kestrovane {
namespace {

constexpr std::array<std::string_view, 4> dependencyMaps{"dependencies", "devDependencies", "peerDependencies",
                                                         "optionalDependencies"};
// npm installs these with "--omit=dev".
constexpr std::array<std::string_view, 3> installedMaps{"dependencies", "peerDependencies", "optionalDependencies"};

// The slash belongs to the prefix: "@raycast/api" matches, "@raycasting/api" does not.
bool isStorePackage(std::string_view name) {
    return name.starts_with("@raycast/");
}

} // namespace

std::optional<RaycastBuildManifest> RaycastBuildManifest::withoutStorePackages(std::string_view manifestText) {
    // Parsing without exceptions gives a discarded value for bad text, which the object test below
    // also turns away.
    auto manifest = nlohmann::json::parse(manifestText, nullptr, false);
    if (!manifest.is_object()) {
        return std::nullopt;
    }
    bool changed = false;
    for (const auto key : dependencyMaps) {
        const auto map = manifest.find(key);
        if (map == manifest.end() || !map->is_object()) {
            continue;
        }
        for (auto entry = map->begin(); entry != map->end();) {
            if (isStorePackage(entry.key())) {
                // Erasing invalidates the iterator, so the loop goes on from the one erase
                // returns.
                entry = map->erase(entry);
                changed = true;
            } else {
                ++entry;
            }
        }
    }
    // With "@raycast/api" as the sole dependency and "typescript" under devDependencies, this
    // stays false.
    bool hasDependencies = false;
    for (const auto key : installedMaps) {
        const auto map = manifest.find(key);
        hasDependencies = hasDependencies || (map != manifest.end() && map->is_object() && !map->empty());
    }
    // Dumping reformats the text and sorts its keys, so an untouched manifest is returned as it
    // came.
    return RaycastBuildManifest{.text = changed ? manifest.dump(2) + "\n" : std::string(manifestText),
                                .changed = changed,
                                .hasDependencies = hasDependencies};
}

} // namespace kestrovane
