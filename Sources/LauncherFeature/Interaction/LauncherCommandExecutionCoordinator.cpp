#include "LauncherFeature/Interaction/LauncherCommandExecutionCoordinator.hpp"

namespace kestrovane {

void LauncherCommandExecutionCoordinator::execute(const CommandAction& action, const CancellationToken& token,
                                                  std::function<void(LauncherExecutionOutcome)> completion) const {
    auto toOutcome = [completion = std::move(completion)](std::optional<std::string> message,
                                                          std::exception_ptr error) {
        if (error) {
            completion(LauncherExecutionOutcome::failed(error));
            return;
        }
        completion(LauncherExecutionOutcome{.message = std::move(message)});
    };
    if (const auto* request = action.as<ExtensionCommandRequest>()) {
        runExtensionCommand(*request, token, std::move(toOutcome));
    } else {
        runRoutedAction(action, token, std::move(toOutcome));
    }
}

} // namespace kestrovane
