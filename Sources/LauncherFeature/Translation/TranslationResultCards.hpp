#pragma once

#include "KestrovaneCommandKit/LauncherAnswerContent.hpp"

#include <string>

namespace kestrovane {

class LauncherCommand;

// The texts of the paired and compact cards that show a translation.
namespace TranslationResultCards {

// What both cards show: the command's translation content, or, for a command
// without one, a loading form rebuilt from its row (source "Detecting", target
// the subtitle without "Translate to ").
[[nodiscard]] LauncherTranslationContent translationContent(const LauncherCommand& command);

// The compact card's caption, "hola → Spanish": the source text (or the title)
// and the target language (or "Translation").
[[nodiscard]] std::string compactCaption(const LauncherCommand& command);

} // namespace TranslationResultCards

} // namespace kestrovane
