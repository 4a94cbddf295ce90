#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"

#include "LauncherFeature/Navigation/LauncherScopeAnswer.hpp"

namespace kestrovane {

LauncherExecutionOutcome LauncherExecutionOutcome::failed(const std::exception_ptr& error) {
    return failed(describeError(error));
}

LauncherExecutionOutcome LauncherExecutionOutcome::failed(std::string message) {
    return {.message = std::nullopt,
            .presentation = std::nullopt,
            .effects = {},
            .failure = LauncherExecutionFailure{std::move(message)},
            .feedbackPhase = CommandExecutionFeedback::Phase::failure};
}

LauncherExecutionOutcome LauncherExecutionOutcome::fromExtensionRuntimeResult(const ExtensionRuntimeResult& result) {
    return {.message = result.message,
            .presentation = result.presentation,
            .effects = result.effects,
            .feedbackPhase = result.feedbackPhase};
}

} // namespace kestrovane
