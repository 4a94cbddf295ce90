/*
 * Supplies the defaults for a runtime that has no part in coverage, imported commands, cancelling
 * or holding: the two questions are declined and the two notices have no effect.
 */
#include "StoreFeature/Runtimes/ExtensionRuntime.hpp"

namespace kestrovane {

std::optional<ExtensionRuntimeCoverage>
ExtensionRuntime::coverage(const std::string& /*packageName*/, const std::set<std::string>& /*commandNames*/) const {
    return std::nullopt;
}

std::optional<ExtensionRuntimeDescriptor>
ExtensionRuntime::importedCommandRuntime(const StoreInstalledExtension& /*extension*/,
                                         const StoreExtensionCommand& /*command*/) const {
    return std::nullopt;
}

// Completion is still called, at once, because the registry cancels the next runtime only from it.
void ExtensionRuntime::cancel(const StoreExtensionCommandRequest& /*request*/, OnceCallable<void()> completion) const {
    completion();
}

void ExtensionRuntime::hold(const StoreExtensionCommandRequest& /*request*/, bool /*held*/) const {}

} // namespace kestrovane
