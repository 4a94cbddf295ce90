#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/ExtensionRuntimeCoverage.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/StoreCompletion.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrovane {

// One way of running imported extension commands natively. A runtime that is
// not concerned by a request declines with an empty answer (nothing, an empty
// action list, false), never with an error, so the registry asks the next one.
// Runtimes are immutable once built and may be asked from any thread.
class ExtensionRuntime {
public:
    using Commands = std::vector<LauncherCommand>;

    virtual ~ExtensionRuntime() = default;

    // What the runtime runs of a package; by default nothing.
    [[nodiscard]] virtual std::optional<ExtensionRuntimeCoverage>
    coverage(const std::string& packageName, const std::set<std::string>& commandNames) const;
    // The runtime an imported command gets; by default nothing.
    [[nodiscard]] virtual std::optional<ExtensionRuntimeDescriptor>
    importedCommandRuntime(const StoreInstalledExtension& extension, const StoreExtensionCommand& command) const;
    [[nodiscard]] virtual bool canOpenNativeView(const StoreExtensionCommandRequest& request) const = 0;
    // Nothing declines; an empty list claims the request.
    virtual void commands(const StoreExtensionCommandRequest& request,
                          StoreCompletion<std::optional<Commands>> completion) const = 0;
    // An empty list declines.
    [[nodiscard]] virtual std::vector<LauncherAction> actions(const LauncherCommand& command) const = 0;
    // Nothing declines.
    virtual void run(const ExtensionRuntimeRequest& request,
                     StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const = 0;
    // By default does nothing.
    virtual void cancel(const StoreExtensionCommandRequest& request, OnceCallable<void()> completion) const;
    // While held, what runs for the request is not stopped for being idle; by
    // default does nothing.
    virtual void hold(const StoreExtensionCommandRequest& request, bool held) const;
};

} // namespace kestrovane
