#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <string>
#include <vector>

namespace kestrovane {

// What one native runtime says it runs of a package, passed to the import.
struct ExtensionRuntimeCoverage {
    std::string id{};   // the runtime's id
    std::string name{}; // its display name
    std::vector<std::string> supportedCommandIDs{};
    std::string summary{};
    std::string runtimeSummary{};

    bool operator==(const ExtensionRuntimeCoverage&) const = default;
};

} // namespace kestrovane

template <> struct std::hash<kestrovane::ExtensionRuntimeCoverage> {
    std::size_t operator()(const kestrovane::ExtensionRuntimeCoverage& value) const noexcept {
        return kestrovane::hashing::of(value.id, value.name, value.supportedCommandIDs, value.summary,
                                       value.runtimeSummary);
    }
};
