#pragma once

#include "KestrovaneCommandKit/CommandSection.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

// The capsule under an inline answer that reveals the results folded behind it.
namespace LauncherShowResultsButton {

struct Snapshot {
    std::vector<LauncherCommand> previewCommands{}; // at most two
    bool isInlineResultsExpanded = false;

    bool operator==(const Snapshot&) const = default;
};

// Only under a collapsed, non-tracking inline answer with more results to show.
[[nodiscard]] bool isShown(const std::optional<LauncherCommand>& inlineAnswer, bool isInlineResultsExpanded,
                           bool hasMoreResults);
[[nodiscard]] bool hasAdditionalResults(const std::vector<CommandSection>& sections);
// The first two commands in section order, or all when fewer.
[[nodiscard]] std::vector<LauncherCommand> previewCommands(const std::vector<CommandSection>& sections);

} // namespace LauncherShowResultsButton

} // namespace kestrovane
