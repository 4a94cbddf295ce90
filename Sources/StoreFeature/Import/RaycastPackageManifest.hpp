#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// One choice of a drop-down preference or argument.
struct RaycastArgumentOptionManifest {
    std::string title;
    std::string value;

    bool operator==(const RaycastArgumentOptionManifest&) const = default;
};

struct RaycastPreferenceManifest {
    std::string name;
    std::optional<std::string> title;
    std::optional<std::string> label;
    std::string type;
    std::optional<bool> required;
    std::optional<std::string> description;
    std::optional<std::string> placeholder;
    // From "default", else "defaultValue": a string, a boolean or a number as text.
    std::optional<std::string> defaultValue;
    std::optional<std::vector<RaycastArgumentOptionManifest>> data;

    bool operator==(const RaycastPreferenceManifest&) const = default;
};

struct RaycastArgumentManifest {
    std::string name;
    std::optional<std::string> title;
    std::string type;
    std::optional<bool> required;
    std::optional<std::string> description;
    std::optional<std::string> placeholder;
    std::optional<std::vector<RaycastArgumentOptionManifest>> data;

    bool operator==(const RaycastArgumentManifest&) const = default;
};

struct RaycastCommandManifest {
    std::string name;
    std::string title;
    std::optional<std::string> subtitle;
    std::string description;
    // Kept as written; the import interprets it.
    std::string mode;
    std::optional<std::string> icon;
    std::optional<std::vector<std::string>> keywords;
    std::optional<std::vector<RaycastPreferenceManifest>> preferences;
    std::optional<std::vector<RaycastArgumentManifest>> arguments;

    // The declared arguments' names in order; empty without "arguments".
    [[nodiscard]] std::vector<std::string> argumentNames() const;

    bool operator==(const RaycastCommandManifest&) const = default;
};

// The part of an extension's "package.json" the import reads.
struct RaycastPackageManifest {
    std::string name;
    std::string title;
    std::string description;
    std::optional<std::string> icon;
    std::optional<std::string> author;
    std::vector<RaycastCommandManifest> commands;
    std::optional<std::vector<RaycastPreferenceManifest>> preferences;
    std::optional<std::map<std::string, std::string>> dependencies;

    // Strict: a required key missing or any listed key of the wrong type throws
    // JsonDecodingError; only a preference's default value is read leniently.
    [[nodiscard]] static RaycastPackageManifest decoded(const nlohmann::json& object);

    bool operator==(const RaycastPackageManifest&) const = default;
};

} // namespace kestrovane
