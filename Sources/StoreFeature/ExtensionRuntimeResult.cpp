#include "StoreFeature/ExtensionRuntimeResult.hpp"

#include <cassert>

namespace kestrovane {

bool ExtensionRuntimePresentation::isLoading() const {
    if (const auto* detail = as<Detail>()) {
        return detail->document.isLoading;
    }
    const auto* form = as<Form>();
    return form && form->document.isLoading;
}

ExtensionRuntimeResult
ExtensionRuntimeResult::make(std::optional<std::string> message, std::optional<CommandDetailDocument> detail,
                             std::optional<CommandFormDocument> form, std::optional<CommandAuthDocument> auth,
                             std::optional<std::vector<LauncherCommand>> scope, bool refreshScope, bool dismissLauncher,
                             bool showHUD, CommandExecutionFeedback::Phase feedbackPhase) {
    assert(detail.has_value() + form.has_value() + auth.has_value() + scope.has_value() <= 1);
    ExtensionRuntimeResult result;
    result.message = std::move(message);
    if (detail) {
        result.presentation = ExtensionRuntimePresentation::Detail{std::move(*detail)};
    } else if (form) {
        result.presentation = ExtensionRuntimePresentation::Form{std::move(*form)};
    } else if (auth) {
        result.presentation = ExtensionRuntimePresentation::Auth{std::move(*auth)};
    } else if (scope) {
        result.presentation = ExtensionRuntimePresentation::Scope{std::move(*scope)};
    }
    if (refreshScope) {
        result.effects.insert(ExtensionRuntimeEffect::refreshScope);
    }
    if (dismissLauncher) {
        result.effects.insert(ExtensionRuntimeEffect::dismissLauncher);
    }
    if (showHUD) {
        result.effects.insert(ExtensionRuntimeEffect::showHUD);
    }
    result.feedbackPhase = feedbackPhase;
    return result;
}

const CommandDetailDocument* ExtensionRuntimeResult::detail() const {
    const auto* detail = presentation ? presentation->as<ExtensionRuntimePresentation::Detail>() : nullptr;
    return detail ? &detail->document : nullptr;
}

const CommandFormDocument* ExtensionRuntimeResult::form() const {
    const auto* form = presentation ? presentation->as<ExtensionRuntimePresentation::Form>() : nullptr;
    return form ? &form->document : nullptr;
}

const CommandAuthDocument* ExtensionRuntimeResult::auth() const {
    const auto* auth = presentation ? presentation->as<ExtensionRuntimePresentation::Auth>() : nullptr;
    return auth ? &auth->document : nullptr;
}

const std::vector<LauncherCommand>* ExtensionRuntimeResult::scope() const {
    const auto* scope = presentation ? presentation->as<ExtensionRuntimePresentation::Scope>() : nullptr;
    return scope ? &scope->commands : nullptr;
}

} // namespace kestrovane
