#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// Turns what the executors give back, a message or a failure, into outcomes.
// Completions arrive on the main executor.
struct LauncherCommandExecutionCoordinator {
    // The message to show, if any, or why the run failed.
    using MessageCompletion = OnceCallable<void(AsyncResult<std::optional<std::string>>)>;

    // A command of a native executable extension.
    std::function<void(const ExtensionCommandRequest& request, const CancellationToken& token,
                       MessageCompletion completion)>
        runExtensionCommand;
    // Every other action, on the desktop.
    std::function<void(const CommandAction& action, const CancellationToken& token, MessageCompletion completion)>
        runRoutedAction;

    // Never fails: a failure becomes a failure outcome, cancellation included.
    void execute(const CommandAction& action, const CancellationToken& token,
                 OnceCallable<void(LauncherExecutionOutcome)> completion) const;
};

} // namespace kestrovane
