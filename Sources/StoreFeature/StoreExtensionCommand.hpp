#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"
#include "StoreFeature/StoreExtensionPreference.hpp"
#include "StoreFeature/StoreExtensionStaticAction.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The native runtime that claimed an imported command.
struct ExtensionRuntimeDescriptor {
    std::string runtimeID{};   // as the runtime registry knows it, "raycast-import-native", ...
    std::string runtimeName{}; // display name
    std::string status{};      // "native-runtime-available", ...
    std::string summary{};

    bool operator==(const ExtensionRuntimeDescriptor&) const = default;
};

// What reading a command's source without running it found.
struct StoreExtensionCommandAnalysis {
    std::optional<std::string> entrypoint{}; // the command's source file, when one exists
    std::string nativeSurface{};             // "Headless command", "MenuBarExtra", "Unknown", ...
    std::vector<std::string> providerUIComponents{};
    std::vector<std::string> providerActions{};
    std::vector<std::string> requiredAdapters{}; // one sentence per capability still missing
    std::vector<std::string> blockers{};         // one sentence per problem that stops the command
    std::optional<StoreExtensionStaticAction> staticAction{};

    bool operator==(const StoreExtensionCommandAnalysis&) const = default;
};

// One command of an imported extension; `name` is its id within the extension.
// Absent `arguments` and an empty list are different values: the manifest
// declared none, or declared an empty list.
struct StoreExtensionCommand {
    std::string name{};
    std::string title{};
    std::optional<std::string> subtitle{};
    std::string description{};
    std::string mode{}; // the manifest's word, verbatim ("view", "no-view", "menu-bar")
    std::vector<std::string> keywords{};
    std::optional<std::string> iconPath{};
    std::vector<StoreExtensionPreference> preferences{};
    std::optional<std::vector<StoreExtensionArgument>> arguments{};
    StoreExtensionCommandAnalysis analysis{};
    std::optional<ExtensionRuntimeDescriptor> nativeRuntime{};

    bool operator==(const StoreExtensionCommand&) const = default;
};

[[nodiscard]] nlohmann::json encodedJson(const ExtensionRuntimeDescriptor& descriptor);
[[nodiscard]] nlohmann::json encodedJson(const StoreExtensionCommandAnalysis& analysis);
[[nodiscard]] nlohmann::json encodedJson(const StoreExtensionCommand& command);
[[nodiscard]] ExtensionRuntimeDescriptor decodedExtensionRuntimeDescriptor(const nlohmann::json& object);
[[nodiscard]] StoreExtensionCommandAnalysis decodedStoreExtensionCommandAnalysis(const nlohmann::json& object);
[[nodiscard]] StoreExtensionCommand decodedStoreExtensionCommand(const nlohmann::json& object);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::ExtensionRuntimeDescriptor)
KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionCommandAnalysis)
KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionCommand)
