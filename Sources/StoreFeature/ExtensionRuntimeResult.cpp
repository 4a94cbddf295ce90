/*
 * Answers what a run's presentation holds without its readers touching the variant. The result's
 * accessors return null both when nothing is presented and when another kind is; otherwise they
 * point into the result itself, so the pointer lasts only as long as that presentation.
 */
#include "StoreFeature/ExtensionRuntimeResult.hpp"

namespace kestrovane {

// Auth and Scope have no loading state, so they answer false.
bool ExtensionRuntimePresentation::isLoading() const {
    if (const auto* detail = as<Detail>()) {
        return detail->document.isLoading;
    }
    const auto* form = as<Form>();
    return form && form->document.isLoading;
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

// An empty list still gives a non-null pointer: test the pointer, not the size.
const std::vector<LauncherCommand>* ExtensionRuntimeResult::scope() const {
    const auto* scope = presentation ? presentation->as<ExtensionRuntimePresentation::Scope>() : nullptr;
    return scope ? &scope->commands : nullptr;
}

} // namespace kestrovane
