#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The verdict of one import on how far the extension runs natively. The three
// runtime fields are present only with the status "native-runtime-available"
// (the id only when every covered command shares one).
struct StoreExtensionCompatibilityReport {
    std::string status{}; // "manifest-ready", "native-port-required", "source-incomplete", "native-runtime-available"
    std::string summary{};
    std::vector<std::string> nativeUISurfaces{};
    std::vector<std::string> requiredAdapters{};
    std::vector<std::string> blockers{};
    std::optional<std::string> nativeRuntimeID{};
    std::optional<std::string> nativeRuntimeName{};
    std::optional<std::vector<std::string>> nativeRuntimeCommandIDs{};

    bool operator==(const StoreExtensionCompatibilityReport&) const = default;
};

[[nodiscard]] nlohmann::json encodedJson(const StoreExtensionCompatibilityReport& report);
[[nodiscard]] StoreExtensionCompatibilityReport decodedStoreExtensionCompatibilityReport(const nlohmann::json& object);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionCompatibilityReport)
