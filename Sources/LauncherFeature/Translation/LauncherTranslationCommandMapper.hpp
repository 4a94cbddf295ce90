#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

struct LauncherTranslationSnapshot;
struct TranslationQuery;

namespace LauncherTranslationCommandMapper {

// The inline translation answer: titled with the text, "Translate to " and the
// target as subtitle, the translation (or "Translating...", or the failure) as
// accessory. Only a finished translation runs: Return copies it and closes the
// launcher; otherwise running it does nothing and keeps the launcher open.
[[nodiscard]] LauncherCommand command(const TranslationQuery& request, const LauncherTranslationSnapshot& snapshot);

// "Copy Translation" for a finished translation; nothing for any other command.
[[nodiscard]] std::optional<std::vector<LauncherAction>> copyTranslationAction(const LauncherCommand& command);

} // namespace LauncherTranslationCommandMapper

} // namespace kestrovane
