/*
 * Exports the CLD2 recogniser as the plain function a backend module hands out.
 */
#include "Platform/Modules/BackendModuleExport.hpp"
#include "Platform/Modules/LanguageBackendModule.hpp"
#include "Platform/Translation/CLD2LanguageRecognizer.hpp"

KESTROVANE_BACKEND_MODULE_FACTORY std::vector<kestrovane::LanguageHypothesis>
kestrovaneLanguageHypotheses(std::string_view text) {
    return kestrovane::CLD2LanguageRecognizer::hypotheses(text);
}

// Callers reach the function through `Factory`, so a differing signature must stop the build.
static_assert(std::is_same_v<decltype(kestrovaneLanguageHypotheses), kestrovane::LanguageBackendModule::Factory>);
