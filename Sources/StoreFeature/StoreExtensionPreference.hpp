#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One choice of a dropdown preference or argument.
struct StoreExtensionArgumentOption {
    std::string title{}; // what the user sees
    std::string value{}; // what is stored or passed

    bool operator==(const StoreExtensionArgumentOption&) const = default;
};

// A preference an imported extension or command declares; `name` is the key of
// its stored value. Texts are kept as declared, untrimmed.
struct StoreExtensionPreference {
    std::string name{};
    std::string title{};
    std::optional<std::string> label{};
    std::string type{}; // the manifest's type word, verbatim
    bool required = false;
    std::optional<std::string> description{};
    std::optional<std::string> placeholder{};
    std::optional<std::string> defaultValue{};
    std::optional<std::vector<StoreExtensionArgumentOption>> options{};

    // The caption to show: a non-blank label, else a title that does not merely
    // name the settings page ("Options", "Preferences", "Settings"), else a
    // caption made from the name.
    [[nodiscard]] std::string displayTitle() const;

    bool operator==(const StoreExtensionPreference&) const = default;
};

// An argument typed when a command runs; `options` is empty when it has none.
struct StoreExtensionArgument {
    std::string name{};
    std::string title{};
    std::string type{}; // "text" is drawn compact when short
    bool required = false;
    std::optional<std::string> description{};
    std::optional<std::string> placeholder{};
    std::vector<StoreExtensionArgumentOption> options{};

    bool operator==(const StoreExtensionArgument&) const = default;
};

// A caption from an identifier: words split at "-", "." and "_" and where a
// lowercase letter meets an uppercase one, each word's first character upper
// cased, joined with spaces ("apiKey" gives "Api Key", "URLPath" stays).
[[nodiscard]] std::string titleFromIdentifier(std::string_view identifier);

// JSON objects under the field names; decoding throws JsonDecodingError.
[[nodiscard]] nlohmann::json encodedJson(const StoreExtensionArgumentOption& option);
[[nodiscard]] nlohmann::json encodedJson(const StoreExtensionPreference& preference);
[[nodiscard]] nlohmann::json encodedJson(const StoreExtensionArgument& argument);
[[nodiscard]] StoreExtensionArgumentOption decodedStoreExtensionArgumentOption(const nlohmann::json& object);
[[nodiscard]] StoreExtensionPreference decodedStoreExtensionPreference(const nlohmann::json& object);
[[nodiscard]] StoreExtensionArgument decodedStoreExtensionArgument(const nlohmann::json& object);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionArgumentOption)
KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionPreference)
KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionArgument)
