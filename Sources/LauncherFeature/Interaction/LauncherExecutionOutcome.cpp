/*
 * Builds run outcomes from a failure or from an extension runtime's answer. Both failed()
 * overloads end in failedWith(), so the failure and the failure phase are set together.
 */
#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"

#include "KestrovaneShared/Async/AsyncResult.hpp"

namespace kestrovane {

namespace {

LauncherExecutionOutcome failedWith(LauncherExecutionFailure failure) {
    return {.message = std::nullopt,
            .presentation = std::nullopt,
            .effects = {},
            .failure = std::move(failure),
            .feedbackPhase = CommandExecutionFeedback::Phase::failure};
}

} // namespace

LauncherExecutionOutcome LauncherExecutionOutcome::failed(const AsyncFailure& failure) {
    return failedWith({failure.message(), failure.summary()});
}

LauncherExecutionOutcome LauncherExecutionOutcome::failed(std::string message) {
    // Wrapping the text in an AsyncFailure takes the summary from there, as for any other failure.
    return failed(AsyncFailure(std::move(message)));
}

// Leaves failure unset: a runtime's failure phase alone still lets its presentation and refresh
// through.
LauncherExecutionOutcome LauncherExecutionOutcome::fromExtensionRuntimeResult(const ExtensionRuntimeResult& result) {
    return {.message = result.message,
            .presentation = result.presentation,
            .effects = result.effects,
            .feedbackPhase = result.feedbackPhase,
            .launch = result.launch};
}

} // namespace kestrovane
