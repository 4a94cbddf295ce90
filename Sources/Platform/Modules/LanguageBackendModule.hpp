#pragma once

#include "Platform/Modules/BackendModule.hpp"
#include "TranslationFeature/LanguageHypothesis.hpp"

#include <string_view>
#include <vector>

namespace kestrovane {

// The language recogniser's back-end module, kestrovane-language: CLD2 and its tables.
namespace LanguageBackendModule {

// The guesses at a text's language, best first.
using Factory = std::vector<LanguageHypothesis>(std::string_view text);

inline const BackendModuleDescription description{.title = "language recognition",
                                                  .fileName = "kestrovane-language.so",
                                                  .factorySymbol = "kestrovaneLanguageHypotheses"};

// The process's one, found where the program's modules live.
[[nodiscard]] BackendModule& live();

// The guesses of `module`'s recogniser, which loads on the first text; none, and the
// missing module logged once, without it.
[[nodiscard]] std::vector<LanguageHypothesis> hypotheses(BackendModule& module, std::string_view text);

} // namespace LanguageBackendModule
} // namespace kestrovane
