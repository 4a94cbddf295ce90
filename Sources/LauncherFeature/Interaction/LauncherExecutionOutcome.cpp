#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"

#include "LauncherFeature/Interaction/Overloaded.hpp"
#include "LauncherFeature/Navigation/LauncherScopeAnswer.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"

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
    LauncherExecutionOutcome outcome{.message = result.message, .feedbackPhase = result.feedbackPhase};
    if (result.presentation) {
        outcome.presentation =
            std::visit(Overloaded{
                           [](const ExtensionRuntimePresentation::Detail& detail) -> LauncherExecutionPresentation {
                               return LauncherExecutionPresentation::Detail{detail.document};
                           },
                           [](const ExtensionRuntimePresentation::Form& form) -> LauncherExecutionPresentation {
                               return LauncherExecutionPresentation::Form{form.document};
                           },
                           [](const ExtensionRuntimePresentation::Auth& auth) -> LauncherExecutionPresentation {
                               return LauncherExecutionPresentation::Auth{auth.document};
                           },
                           [](const ExtensionRuntimePresentation::Scope& scope) -> LauncherExecutionPresentation {
                               return LauncherExecutionPresentation::Scope{scope.commands};
                           },
                       },
                       result.presentation->value);
    }
    for (const auto effect : result.effects) {
        switch (effect) {
        case ExtensionRuntimeEffect::refreshScope:
            outcome.effects.insert(LauncherExecutionEffect::refreshScope);
            break;
        case ExtensionRuntimeEffect::dismissLauncher:
            outcome.effects.insert(LauncherExecutionEffect::dismissLauncher);
            break;
        case ExtensionRuntimeEffect::showHUD:
            outcome.effects.insert(LauncherExecutionEffect::showHUD);
            break;
        }
    }
    return outcome;
}

} // namespace kestrovane
