/*
 * Passes text to the language recogniser in a module loaded by the first request.
 */
#include "Platform/Modules/LanguageBackendModule.hpp"

namespace kestrovane {

BackendModule& LanguageBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

std::vector<LanguageHypothesis> LanguageBackendModule::hypotheses(BackendModule& module, std::string_view text) {
    auto* recognise = module.factoryOrNull<Factory>("translation");
    // Without the module the caller gets an empty list, not an error.
    return recognise ? recognise(text) : std::vector<LanguageHypothesis>{};
}

} // namespace kestrovane
