/*
 * Puts many runtimes behind one interface by asking them in their stored order. Questions answered
 * on the spot use plain loops, while commands, run and cancel go through chains in which the
 * callback of one runtime asks the next. The chains for commands and run end at the first answer
 * or failure, whereas cancel and hold go through the whole list. Each chain works on its own copy
 * of the list, so it does not depend on the registry staying alive.
 */
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"

#include <cstddef>

namespace kestrovane {
namespace {

using Runtimes = ExtensionRuntimeRegistry::Runtimes;
using Commands = ExtensionRuntimeRegistry::Commands;

// Asks the runtime at index and, when it declines, calls itself with index + 1. With two runtimes
// of which the first declines, index goes 0, 1 and the second one's answer is forwarded; if that
// declines too, index 2 equals the size and the caller gets nothing. A runtime that never calls
// back stalls the chain, and the caller's completion is then never called.
void askForCommands(std::shared_ptr<const Runtimes> runtimes, std::size_t index, StoreExtensionCommandRequest request,
                    StoreCompletion<std::optional<Commands>> completion) {
    if (index == runtimes->size()) {
        completion(std::optional<Commands>());
        return;
    }
    const auto& runtime = (*runtimes)[index];
    // The list is copied into the callback, not moved, because runtime refers into it: a callback
    // that runs at once gives its own copy away, and the parameter keeps the list alive until the
    // call returns.
    runtime->commands(request, [runtimes, index, request, completion = std::move(completion)](
                                   AsyncResult<std::optional<Commands>> answer) mutable {
        // A failure ends the chain like an answer does; later runtimes are not tried as a
        // fallback.
        if (answer.failed() || answer.value()) {
            completion(std::move(answer));
            return;
        }
        askForCommands(std::move(runtimes), index + 1, std::move(request), std::move(completion));
    });
}

void askToRun(std::shared_ptr<const Runtimes> runtimes, std::size_t index, ExtensionRuntimeRequest request,
              StoreCompletion<ExtensionRuntimeResult> completion) {
    // An empty list gets here at once, with index 0, so the caller may be answered before run
    // returns.
    if (index == runtimes->size()) {
        completion(ExtensionRuntimeRegistry::unsupportedResult(request));
        return;
    }
    const auto& runtime = (*runtimes)[index];
    runtime->run(request, [runtimes, index, request, completion = std::move(completion)](
                              AsyncResult<std::optional<ExtensionRuntimeResult>> answer) mutable {
        // The runtime's answer is optional but the caller's is not, so failure and value are
        // passed on separately instead of forwarding the answer whole.
        if (answer.failed()) {
            completion(answer.failure());
        } else if (answer.value()) {
            completion(std::move(*answer.value()));
        } else {
            askToRun(std::move(runtimes), index + 1, std::move(request), std::move(completion));
        }
    });
}

// Strictly one after another: a runtime is cancelled only once the one before it has completed,
// and the caller hears back after the last. No runtime can end the chain early, as cancel reports
// no outcome.
void cancelFrom(std::shared_ptr<const Runtimes> runtimes, std::size_t index, StoreExtensionCommandRequest request,
                OnceCallable<void()> completion) {
    if (index == runtimes->size()) {
        completion();
        return;
    }
    const auto& runtime = (*runtimes)[index];
    runtime->cancel(request, [runtimes, index, request, completion = std::move(completion)]() mutable {
        cancelFrom(std::move(runtimes), index + 1, std::move(request), std::move(completion));
    });
}

} // namespace

std::optional<ExtensionRuntimeCoverage>
ExtensionRuntimeRegistry::coverage(const std::string& packageName, const std::set<std::string>& commandNames) const {
    // Every runtime is asked; the earliest answer wins.
    std::optional<ExtensionRuntimeCoverage> first;
    for (const auto& runtime : runtimes_) {
        auto answer = runtime->coverage(packageName, commandNames);
        if (!first && answer) {
            first = std::move(answer);
        }
    }
    return first;
}

std::optional<ExtensionRuntimeDescriptor>
ExtensionRuntimeRegistry::importedCommandRuntime(const StoreInstalledExtension& extension,
                                                 const StoreExtensionCommand& command) const {
    // Unlike coverage, this stops at the first answer, so later runtimes are not asked.
    for (const auto& runtime : runtimes_) {
        if (auto answer = runtime->importedCommandRuntime(extension, command)) {
            return answer;
        }
    }
    return std::nullopt;
}

bool ExtensionRuntimeRegistry::canOpenNativeView(const StoreExtensionCommandRequest& request) const {
    for (const auto& runtime : runtimes_) {
        if (runtime->canOpenNativeView(request)) {
            return true;
        }
    }
    return false;
}

void ExtensionRuntimeRegistry::commands(const StoreExtensionCommandRequest& request,
                                        StoreCompletion<std::optional<Commands>> completion) const {
    askForCommands(std::make_shared<const Runtimes>(runtimes_), 0, request, std::move(completion));
}

// Merges instead of choosing: the actions of every runtime are joined in runtime order, and
// duplicates are kept.
std::vector<LauncherAction> ExtensionRuntimeRegistry::actions(const LauncherCommand& command) const {
    std::vector<LauncherAction> all;
    for (const auto& runtime : runtimes_) {
        auto actions = runtime->actions(command);
        all.insert(all.end(), std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
    }
    return all;
}

void ExtensionRuntimeRegistry::run(const ExtensionRuntimeRequest& request,
                                   StoreCompletion<ExtensionRuntimeResult> completion) const {
    askToRun(std::make_shared<const Runtimes>(runtimes_), 0, request, std::move(completion));
}

// Goes to every runtime, since hold returns nothing that would tell which one the request
// concerns.
void ExtensionRuntimeRegistry::hold(const StoreExtensionCommandRequest& request, bool held) const {
    for (const auto& runtime : runtimes_) {
        runtime->hold(request, held);
    }
}

void ExtensionRuntimeRegistry::cancel(const StoreExtensionCommandRequest& request,
                                      OnceCallable<void()> completion) const {
    cancelFrom(std::make_shared<const Runtimes>(runtimes_), 0, request, std::move(completion));
}

ExtensionRuntimeResult ExtensionRuntimeRegistry::unsupportedResult(const ExtensionRuntimeRequest& request) {
    // A request nobody runs did not happen: the launcher must show it as a failure.
    return ExtensionRuntimeResult{.message = "Unsupported native runtime: " + request.runtimeID,
                                  .feedbackPhase = CommandExecutionFeedback::Phase::failure};
}

} // namespace kestrovane
