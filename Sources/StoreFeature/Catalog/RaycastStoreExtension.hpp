#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// One extension of the store catalogue, as scanned from its "package.json" and
// kept in "catalog-cache.json".
struct RaycastStoreExtension {
    std::string slug{}; // the extension's folder name in the repository
    std::string packageName{};
    std::string title{};
    std::string description{};
    std::optional<std::string> icon{};
    std::optional<std::string> author{};
    std::vector<std::string> categories{};
    std::vector<std::string> keywords{};
    std::int64_t commandCount = 0;

    bool operator==(const RaycastStoreExtension&) const = default;
};

// The cache file's object: every key written, "icon" and "author" only when present.
[[nodiscard]] nlohmann::json encodedJson(const RaycastStoreExtension& extension);
// Throws JsonDecodingError when the object is not the record, in whole.
[[nodiscard]] RaycastStoreExtension decodedRaycastStoreExtension(const nlohmann::json& object);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::RaycastStoreExtension)
