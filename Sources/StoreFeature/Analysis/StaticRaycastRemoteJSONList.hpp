#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

// How a remote list request is authorised: the names of the extension
// preferences that hold the credentials, never their values.
struct StaticRaycastRemoteJSONBasicAuth {
    std::string usernamePreference{};
    std::string passwordPreference{};

    bool operator==(const StaticRaycastRemoteJSONBasicAuth&) const = default;
};

struct StaticRaycastRemoteJSONBearerAuth {
    std::string tokenPreference{};

    bool operator==(const StaticRaycastRemoteJSONBearerAuth&) const = default;
};

using StaticRaycastRemoteJSONAuth = std::variant<StaticRaycastRemoteJSONBasicAuth, StaticRaycastRemoteJSONBearerAuth>;

using RaycastJSONPath = std::vector<std::string>;

// A command that only fetches one JSON document and lists its entries, as read
// from its source. Kept in memory only.
struct StaticRaycastRemoteJSONList {
    std::string sourcePath{};
    std::string url{}; // may hold "{query}"; after the base address when one is named
    std::string method{};
    std::optional<std::string> bodyTemplate{};
    RaycastJSONPath dataPath{}; // empty: the response itself
    std::string kind{};
    RaycastJSONPath titlePath{};
    std::optional<RaycastJSONPath> subtitlePath{};
    std::optional<RaycastJSONPath> accessoryPath{};
    std::optional<RaycastJSONPath> urlPath{};
    std::optional<std::string> queryTemplate{};
    std::optional<std::string> emptyQueryTemplate{};
    std::optional<std::string> baseURLPreferenceName{};
    std::optional<std::string> overrideBaseURLPreferenceName{};
    std::optional<StaticRaycastRemoteJSONAuth> auth{};

    bool operator==(const StaticRaycastRemoteJSONList&) const = default;
};

// Picks values out of a parsed JSON document along a path of member names and,
// in arrays, base-10 element indices. JSON null counts as absent anywhere.
class RaycastJSONPathReader {
public:
    [[nodiscard]] static const nlohmann::json* value(const RaycastJSONPath& path, const nlohmann::json& document);
    // Strings as they are, numbers as decimal text, true and false as "1" and "0".
    [[nodiscard]] static std::optional<std::string> string(const RaycastJSONPath& path, const nlohmann::json& document);
};

} // namespace kestrovane
