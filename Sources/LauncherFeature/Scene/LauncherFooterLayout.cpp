/*
 * Shares the footer's width between its two capsules, finds their top edge and decides when the
 * actions button is offered. Measured sizes are floored at zero when the footer is too small for
 * its contents.
 */
#include "LauncherFeature/Scene/LauncherFooterLayout.hpp"

#include "LauncherFeature/Scene/LauncherFooterActionRouter.hpp"

#include <algorithm>

namespace kestrovane::LauncherFooterLayout {

double leadingWidth(double footerWidth, double trailingWidth) {
    // Without a trailing capsule its gap goes too: a 600 wide footer leaves 576, and beside a
    // capsule of 100 it leaves 464.
    const double trailingRoom = trailingWidth > 0 ? trailingWidth + capsuleGap : 0;
    return std::max(footerWidth - 2 * edgePadding - trailingRoom, 0.0);
}

double statusTitleWidth(double leadingWidth, double chromeWidth, double detailsWidth) {
    // Details of 90 in a roomy capsule leave the title 300 of the 390.
    const double statusLine = std::min(leadingWidth - chromeWidth, maximumStatusWidth);
    return std::max(statusLine - detailsWidth, 0.0);
}

double capsulesTop(double footerHeight, double leadingHeight, double trailingHeight) {
    return std::max(footerHeight - bottomPadding - std::max(leadingHeight, trailingHeight), 0.0);
}

bool showsActionsButton(const LauncherFooterActionSnapshot& actions, bool isSystemMenuVisible) {
    return actions.hasPrimaryAction && !isSystemMenuVisible;
}

} // namespace kestrovane::LauncherFooterLayout
