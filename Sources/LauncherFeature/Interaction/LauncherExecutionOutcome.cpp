#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"

namespace kestrovane {

std::string describeFailure(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
    }
    return "The operation could not be completed.";
}

LauncherExecutionOutcome LauncherExecutionOutcome::failed(const std::exception_ptr& error) {
    return failed(describeFailure(error));
}

LauncherExecutionOutcome LauncherExecutionOutcome::failed(std::string message) {
    return {.message = std::nullopt,
            .presentation = std::nullopt,
            .effects = {},
            .failure = LauncherExecutionFailure{std::move(message)},
            .feedbackPhase = CommandExecutionFeedback::Phase::failure};
}

} // namespace kestrovane
