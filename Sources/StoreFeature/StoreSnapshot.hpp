#pragma once

#include "StoreFeature/StoreInstalledExtension.hpp"

#include <string>
#include <vector>

namespace kestrovane {

// What the store publishes to its views.
struct StoreSnapshot {
    std::string importMessage{}; // the store's last status sentence
    std::vector<StoreInstalledExtension> importedExtensions{};
    int preferencesRevision = 0; // raised by one on every saved preference change

    bool operator==(const StoreSnapshot&) const = default;
};

} // namespace kestrovane
