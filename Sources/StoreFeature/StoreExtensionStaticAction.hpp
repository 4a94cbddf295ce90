#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The one fixed thing a simple imported command does, run without the
// extension's code. `kind` is the action word ("copy-text", "open-url",
// "random-choice", "local-storage-set", ...); any word is kept, and the runtime
// reports the ones it does not know. `target` holds the text, address or path,
// or the compact JSON of the kind's payload; it may be empty.
struct StoreExtensionStaticAction {
    std::string kind{};
    std::string target{};
    std::string summary{};
    std::optional<std::string> argumentName{};
    std::optional<std::string> preferenceName{};
    std::optional<std::string> confirmationTitle{};
    std::optional<std::string> confirmationMessage{};
    std::optional<std::string> confirmationPrimaryActionTitle{};

    bool operator==(const StoreExtensionStaticAction&) const = default;
};

// The `target` of the local-storage kinds: the key, and for "local-storage-set" the value.
struct StoreExtensionLocalStorageStaticPayload {
    std::string key{};
    std::optional<std::string> value{};

    bool operator==(const StoreExtensionLocalStorageStaticPayload&) const = default;
};

// The `target` of "random-choice": the candidates, and per value of the
// action's preference the kind to run and the message to show after it.
struct StoreExtensionRandomChoiceStaticPayload {
    std::vector<std::string> values{};
    std::map<std::string, std::string> preferenceActions{};
    std::map<std::string, std::string> actionMessages{};

    bool operator==(const StoreExtensionRandomChoiceStaticPayload&) const = default;
};

[[nodiscard]] nlohmann::json encodedJson(const StoreExtensionStaticAction& action);
[[nodiscard]] StoreExtensionStaticAction decodedStoreExtensionStaticAction(const nlohmann::json& object);

// Payloads travel as compact JSON text inside the action's `target`. Decoding
// throws JsonDecodingError for text that is not the payload's object.
[[nodiscard]] std::string encodedTarget(const StoreExtensionLocalStorageStaticPayload& payload);
[[nodiscard]] std::string encodedTarget(const StoreExtensionRandomChoiceStaticPayload& payload);
[[nodiscard]] StoreExtensionLocalStorageStaticPayload decodedLocalStorageStaticPayload(std::string_view target);
[[nodiscard]] StoreExtensionRandomChoiceStaticPayload decodedRandomChoiceStaticPayload(std::string_view target);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionStaticAction)
KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionLocalStorageStaticPayload)
KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionRandomChoiceStaticPayload)
