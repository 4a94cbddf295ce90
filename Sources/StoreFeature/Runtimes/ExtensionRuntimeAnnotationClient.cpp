/*
 * Ties the client's two functions to a weak reference to the registry provider. Each call locks
 * it, fetches the stored registry and passes the question on, and a failed lock or an absent
 * registry becomes nullopt.
 */
#include "StoreFeature/Runtimes/ExtensionRuntimeAnnotationClient.hpp"

#include "StoreFeature/Runtimes/ExtensionRuntimeRegistryProvider.hpp"

namespace kestrovane {
namespace {

// The provider is locked only while the registry is fetched; the caller gets the registry by value
// and can go on using it after the provider is released.
std::optional<ExtensionRuntimeRegistry>
storedRegistry(const std::weak_ptr<const ExtensionRuntimeRegistryProvider>& weakProvider) {
    const auto provider = weakProvider.lock();
    return provider ? provider->registry() : std::nullopt;
}

} // namespace

ExtensionRuntimeAnnotationClient ExtensionRuntimeAnnotationClient::live(
    const std::shared_ptr<const ExtensionRuntimeRegistryProvider>& registryProvider) {
    const std::weak_ptr<const ExtensionRuntimeRegistryProvider> weakProvider = registryProvider;
    return {
        .coverageProvider =
            [weakProvider](const std::string& packageName, const std::set<std::string>& commandNames) {
                // Fetched anew for each question, so a client made before a registry was stored
                // picks it up later.
                const auto registry = storedRegistry(weakProvider);
                return registry ? registry->coverage(packageName, commandNames) : std::nullopt;
            },
        .importedCommandRuntimeProvider =
            [weakProvider](const StoreInstalledExtension& extension, const StoreExtensionCommand& command) {
                const auto registry = storedRegistry(weakProvider);
                return registry ? registry->importedCommandRuntime(extension, command) : std::nullopt;
            },
    };
}

} // namespace kestrovane
