#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

struct RaycastStoreExtension;

struct RaycastStoreCommandManifest {
    std::string name{};
    std::string title{};

    bool operator==(const RaycastStoreCommandManifest&) const = default;
};

// What the catalogue reads of an extension's "package.json"; other keys are ignored.
struct RaycastStoreManifest {
    std::string name{};
    std::string title{};
    std::string description{};
    std::optional<std::string> icon{};
    std::optional<std::string> author{};
    std::optional<std::vector<std::string>> categories{};
    std::optional<std::vector<std::string>> keywords{};
    std::vector<RaycastStoreCommandManifest> commands{};

    bool operator==(const RaycastStoreManifest&) const = default;

    // Throws JsonDecodingError when the text is not JSON, lacks a required key or
    // holds a value of the wrong type in any of the keys read.
    [[nodiscard]] static RaycastStoreManifest decoded(std::string_view fileText);

    // The catalogue entry of the extension in the folder named `slug`.
    [[nodiscard]] RaycastStoreExtension storeExtension(std::string slug) const;
};

} // namespace kestrovane
