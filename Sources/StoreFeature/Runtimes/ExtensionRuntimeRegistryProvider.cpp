/*
 * The check and the assignment in store happen under one hold of the mutex, so of two threads
 * storing at once one throws, and registry copies under that same mutex.
 */
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistryProvider.hpp"

#include <stdexcept>

namespace kestrovane {

void ExtensionRuntimeRegistryProvider::store(ExtensionRuntimeRegistry registry) {
    const std::lock_guard guard(lock_);
    if (storedRegistry_) {
        throw std::logic_error("The extension runtime registry is stored once; a second one was given.");
    }
    storedRegistry_ = std::move(registry);
}

std::optional<ExtensionRuntimeRegistry> ExtensionRuntimeRegistryProvider::registry() const {
    const std::lock_guard guard(lock_);
    return storedRegistry_;
}

} // namespace kestrovane
