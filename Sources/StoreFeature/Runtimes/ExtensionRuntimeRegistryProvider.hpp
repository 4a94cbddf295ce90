#pragma once

#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"

#include <mutex>
#include <optional>

namespace kestrovane {

// Hands the registry to those built before it, such as the import service's
// annotation client. The registry is stored once, after every runtime exists,
// and never changes; reads may come from any thread.
class ExtensionRuntimeRegistryProvider {
public:
    // Storing a second registry is a programming error: throws std::logic_error.
    void store(ExtensionRuntimeRegistry registry);
    // A copy of the stored registry, nothing before it is stored.
    [[nodiscard]] std::optional<ExtensionRuntimeRegistry> registry() const;

private:
    mutable std::mutex lock_;
    std::optional<ExtensionRuntimeRegistry> storedRegistry_;
};

} // namespace kestrovane
