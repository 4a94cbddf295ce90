/*
 * Sends an action to one of two executors, chosen by whether it holds an extension command
 * request, and maps the reply of either one to an outcome through a single adapter.
 */
#include "LauncherFeature/Interaction/LauncherCommandExecutionCoordinator.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane {

void LauncherCommandExecutionCoordinator::execute(const CommandAction& action, const CancellationToken& token,
                                                  OnceCallable<void(LauncherExecutionOutcome)> completion) const {
    // The completion can be called once, so it moves into the adapter, and just one of the
    // branches below consumes that.
    auto toOutcome = [completion = std::move(completion)](AsyncResult<std::optional<std::string>> answer) mutable {
        if (answer.failed()) {
            completion(LauncherExecutionOutcome::failed(answer.failure()));
            return;
        }
        completion(LauncherExecutionOutcome{.message = std::move(answer.value())});
    };
    if (const auto* request = action.as<ExtensionCommandRequest>()) {
        runExtensionCommand(*request, token, std::move(toOutcome));
    } else {
        runRoutedAction(action, token, std::move(toOutcome));
    }
}

} // namespace kestrovane
