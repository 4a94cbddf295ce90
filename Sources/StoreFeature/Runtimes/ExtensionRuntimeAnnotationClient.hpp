#pragma once

#include "StoreFeature/ExtensionRuntimeCoverage.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace kestrovane {

class ExtensionRuntimeRegistryProvider;

// The import service's two questions to the runtimes, callable from any thread:
// which runtime covers a package, and which runtime an imported command gets.
struct ExtensionRuntimeAnnotationClient {
    std::function<std::optional<ExtensionRuntimeCoverage>(const std::string& packageName,
                                                          const std::set<std::string>& commandNames)>
        coverageProvider;
    std::function<std::optional<ExtensionRuntimeDescriptor>(const StoreInstalledExtension& extension,
                                                            const StoreExtensionCommand& command)>
        importedCommandRuntimeProvider;

    // Asks the provider's registry; answers nothing while none is stored or once
    // the provider is gone, which the client does not keep alive.
    [[nodiscard]] static ExtensionRuntimeAnnotationClient
    live(const std::shared_ptr<const ExtensionRuntimeRegistryProvider>& registryProvider);
};

} // namespace kestrovane
