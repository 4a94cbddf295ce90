/*
 * Decides whether the button under an inline answer appears and which commands it previews,
 * reading the sections in their given order.
 */
#include "LauncherFeature/Scene/LauncherShowResultsButton.hpp"

#include <algorithm>

namespace kestrovane::LauncherShowResultsButton {

namespace {

constexpr std::size_t previewLimit = 2;

} // namespace

bool isShown(const std::optional<LauncherCommand>& inlineAnswer, bool isInlineResultsExpanded, bool hasMoreResults) {
    return inlineAnswer && !isInlineResultsExpanded && inlineAnswer->identity().category != CommandCategory::tracking &&
           hasMoreResults;
}

// Sections may be present but empty, so their number alone proves nothing.
bool hasAdditionalResults(const std::vector<CommandSection>& sections) {
    return std::any_of(sections.begin(), sections.end(),
                       [](const CommandSection& section) { return !section.commands.empty(); });
}

std::vector<LauncherCommand> previewCommands(const std::vector<CommandSection>& sections) {
    std::vector<LauncherCommand> commands;
    for (const auto& section : sections) {
        for (const auto& command : section.commands) {
            // Checked before adding, so the limit also ends the outer loop. Sections holding 1, 0
            // and 3 commands yield the first section's command and the third's first.
            if (commands.size() == previewLimit) {
                return commands;
            }
            commands.push_back(command);
        }
    }
    return commands;
}

} // namespace kestrovane::LauncherShowResultsButton
