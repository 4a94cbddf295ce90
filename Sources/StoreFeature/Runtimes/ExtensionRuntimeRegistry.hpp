#pragma once

#include "StoreFeature/Runtimes/ExtensionRuntime.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrovane {

// The extension runtimes in their fixed order, asked one after the other: the
// first answer wins, actions are gathered from all, and a cancel reaches every
// runtime. An asynchronous answer is awaited before the next runtime is asked.
// An immutable value; copies share the runtimes and may be used from any thread.
class ExtensionRuntimeRegistry {
public:
    using Runtimes = std::vector<std::shared_ptr<const ExtensionRuntime>>;
    using Commands = ExtensionRuntime::Commands;

    explicit ExtensionRuntimeRegistry(Runtimes runtimes) : runtimes_(std::move(runtimes)) {}

    [[nodiscard]] const Runtimes& runtimes() const { return runtimes_; }

    [[nodiscard]] std::optional<ExtensionRuntimeCoverage> coverage(const std::string& packageName,
                                                                   const std::set<std::string>& commandNames) const;
    [[nodiscard]] std::optional<ExtensionRuntimeDescriptor>
    importedCommandRuntime(const StoreInstalledExtension& extension, const StoreExtensionCommand& command) const;
    [[nodiscard]] bool canOpenNativeView(const StoreExtensionCommandRequest& request) const;
    // Nothing when no runtime answers; the first failure ends the walk.
    void commands(const StoreExtensionCommandRequest& request,
                  StoreCompletion<std::optional<Commands>> completion) const;
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const;
    // Always a result: without an answer, the "Unsupported native runtime: " failure.
    void run(const ExtensionRuntimeRequest& request, StoreCompletion<ExtensionRuntimeResult> completion) const;
    void cancel(const StoreExtensionCommandRequest& request, OnceCallable<void()> completion) const;
    // Reaches every runtime.
    void hold(const StoreExtensionCommandRequest& request, bool held) const;

    // The result of a request no runtime answered.
    [[nodiscard]] static ExtensionRuntimeResult unsupportedResult(const ExtensionRuntimeRequest& request);

private:
    Runtimes runtimes_;
};

} // namespace kestrovane
