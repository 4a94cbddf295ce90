/*
 * Holds the rules for the search surface's shape and for which surface shows an answer, each
 * computed from its arguments.
 */
#include "LauncherFeature/Scene/LauncherSearchSurfaceState.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {

double clampedMorphProgress(double progress) {
    return std::min(std::max(progress, 0.0), 1.0);
}

// The whole trimmed query must match, in any letter case; a phrase inside a longer query does not
// count.
bool LauncherSearchSurfaceState::isDebugQuery(std::string_view query) {
    const auto phrase = text::lowercased(text::trimmed(query));
    return phrase == "sheen rehearsal" || phrase == "sheen spinner";
}

double LauncherSearchSurfaceState::cornerRadiusFor(bool hasCard, double height, double loadingMorphProgress) {
    // Tested on the raw progress, so a value past 1 keeps the capsule.
    if (loadingMorphProgress > 0.985) {
        return 999;
    }
    const double p = clampedMorphProgress(loadingMorphProgress);
    const double halfHeight = height / 2;
    // A card 58 high starts at 29 and has 27.75 at half progress. Both formulas agree at a half
    // height of 44 and both head for 26.5, so crossing 88 causes no jump.
    if (hasCard && halfHeight < 44) {
        return halfHeight + p * (26.5 - halfHeight);
    }
    return 44 - 17.5 * p;
}

bool LauncherSearchSurfaceState::showsResultSurface(bool forced, const std::optional<LauncherCommand>& inlineResult,
                                                    bool expanded) {
    // The emptiness test must precede the category test, which dereferences the answer.
    return forced || !inlineResult || inlineResult->identity().category == CommandCategory::tracking || expanded;
}

std::optional<LauncherCommand>
LauncherSearchSurfaceState::inlineResultCommand(const std::optional<LauncherCommand>& command) {
    // This test and the one in trackingResultCommand must stay exact opposites, or a command could
    // show twice or nowhere.
    if (!command || command->content().trackingContent()) {
        return std::nullopt;
    }
    return command;
}

std::optional<LauncherCommand>
LauncherSearchSurfaceState::trackingResultCommand(const std::optional<LauncherCommand>& command) {
    if (!command || !command->content().trackingContent()) {
        return std::nullopt;
    }
    return command;
}

} // namespace kestrovane
