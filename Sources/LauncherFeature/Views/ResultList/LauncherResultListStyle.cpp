/*
 * Answers what QML asks while drawing rows: highlight opacities, which form of an icon to show,
 * and how a line's width is shared. Apart from the paired card's border, each function hands its
 * arguments to a plain C++ function and turns the result into something QML can read. No state is
 * kept here.
 */
#include "LauncherFeature/Views/ResultList/LauncherResultListStyle.hpp"

#include "LauncherFeature/ResultList/LauncherAccessoryIconState.hpp"
#include "LauncherFeature/ResultList/LauncherCommandRowChoice.hpp"
#include "LauncherFeature/ResultList/ResultRowTextLayout.hpp"

#include <limits>

namespace kestrovane {
namespace {

// These strings are the values QML receives, so renaming one here means changing the views that
// compare against it.
QString displayName(LauncherAccessoryIconDisplay display) {
    switch (display) {
    case LauncherAccessoryIconDisplay::progress:
        return QStringLiteral("progress");
    case LauncherAccessoryIconDisplay::image:
        return QStringLiteral("image");
    case LauncherAccessoryIconDisplay::remoteFallback:
        return QStringLiteral("remoteFallback");
    case LauncherAccessoryIconDisplay::symbolFallback:
        return QStringLiteral("symbolFallback");
    }
    return {};
}

} // namespace

qreal LauncherResultListStyle::rowHighlightOpacity(bool isSelected, bool isHovered) {
    return selectableRowHighlightOpacity(isSelected, isHovered);
}

qreal LauncherResultListStyle::actionRowHighlightOpacity(bool isSelected, bool isHovered) {
    // The namespace is needed: inside the class the bare name finds this member first, and the
    // call would recurse without end.
    return kestrovane::actionRowHighlightOpacity(isSelected, isHovered);
}

QString LauncherResultListStyle::localIconDisplay(bool hasImage, bool didFinishLoading, bool hasRemoteFallback) {
    return displayName(localAccessoryIconDisplay(hasImage, didFinishLoading, hasRemoteFallback));
}

QString LauncherResultListStyle::remoteIconDisplay(bool hasImage, bool isCached, bool didFail) {
    return displayName(remoteAccessoryIconDisplay(hasImage, isCached, didFail));
}

ResultRowLineValue LauncherResultListStyle::textLine(qreal available, qreal titleWidth, qreal subtitleWidth) {
    const auto widths = ResultRowTextLayout::widths(available, titleWidth, subtitleWidth);
    // No accessory shares this line, so the cap is infinite and limits nothing.
    return {.titleWidth = widths.title,
            .subtitleWidth = widths.subtitle,
            .accessoryTextCap = std::numeric_limits<double>::infinity()};
}

ResultRowLineValue LauncherResultListStyle::rowLine(qreal line, qreal titleWidth, qreal subtitleWidth,
                                                    qreal accessoryFixedWidth,
                                                    const QList<qreal>& accessoryTextWidths) {
    // The accessory widths are copied into the layout's own container. Title, subtitle and
    // accessories are measured in one call because they compete for the same line.
    const auto widths = ResultRowTextLayout::line(
        line, titleWidth, subtitleWidth,
        {.fixed = accessoryFixedWidth, .texts = {accessoryTextWidths.begin(), accessoryTextWidths.end()}});
    return {.titleWidth = widths.texts.title,
            .subtitleWidth = widths.texts.subtitle,
            .accessoryTextCap = widths.accessoryTextCap};
}

qreal LauncherResultListStyle::pairedCardBorderOpacity(bool isSelected) {
    // An unselected card keeps a faint border at 0.04 instead of losing it.
    return isSelected ? 0.14 : 0.04;
}

} // namespace kestrovane
