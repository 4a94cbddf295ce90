#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// A build copy's "package.json" with every "@raycast/…" package taken out of
// its dependency maps: the JavaScript host provides the API, and nothing the
// store's maker publishes is installed.
struct RaycastBuildManifest {
    // The manifest to write back; the input unchanged when nothing was taken out.
    std::string text;
    bool changed = false;
    // Whether npm would still install something (development dependencies are omitted).
    bool hasDependencies = false;

    // None when `manifestText` is not a JSON object.
    [[nodiscard]] static std::optional<RaycastBuildManifest> withoutStorePackages(std::string_view manifestText);
};

} // namespace kestrovane
