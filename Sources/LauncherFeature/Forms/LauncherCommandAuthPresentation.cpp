/*
 * Derives the account panel's icon choice, button visibility and geometry as plain values, each
 * worked out from the arguments and fixed measures alone.
 */
#include "LauncherFeature/Forms/LauncherCommandAuthPresentation.hpp"

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"

#include <algorithm>

namespace kestrovane::LauncherCommandAuthPresentation {

std::optional<std::string> iconPath(const CommandAuthDocument& document) {
    return document.providerIconPath ? document.providerIconPath : document.extensionIconPath;
}

bool hasSecondaryButton(const CommandAuthDocument& document) {
    return document.secondaryActionTitle && document.secondaryAction;
}

IconPairPlacement iconPairPlacement(bool didRevealKestrovane) {
    if (didRevealKestrovane) {
        return {.providerOffset = -23,
                .providerScale = 1.0,
                .applicationOffset = 28,
                .applicationScale = 1.0,
                .applicationOpacity = 1.0};
    }
    // Before the reveal both icons share the centre, the application's shrunk and fully
    // transparent, so the reveal moves them apart.
    return {.providerOffset = 0,
            .providerScale = 1.02,
            .applicationOffset = 0,
            .applicationScale = 0.76,
            .applicationOpacity = 0};
}

VerticalPlacement verticalPlacement(double height, double contentHeight, double secondaryHeight) {
    constexpr double preferredFooterGap = 88;
    // The launcher's footer capsules and their margin.
    constexpr double leastFooterGap = 56;
    constexpr double leastTopGap = 28;
    // With content 300 and a secondary button of 40, a height of 500 leaves 109, cut to 88, and
    // the content starts at 36. A height of 460 gives a gap of 69 and a start at 28; 420 gives 56
    // and a start at 1.
    const double footerGap = std::clamp(height - contentHeight - secondaryHeight - leastTopGap - buttonGap,
                                        leastFooterGap, preferredFooterGap);
    const double room = height - secondaryHeight - footerGap;
    const double centred = std::max(leastTopGap, (room - contentHeight) / 2);
    return {.contentY = std::max(0.0, std::min(centred, room - contentHeight - buttonGap)), .footerGap = footerGap};
}

} // namespace kestrovane::LauncherCommandAuthPresentation
