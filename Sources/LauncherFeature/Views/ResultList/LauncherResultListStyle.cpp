#include "LauncherFeature/Views/ResultList/LauncherResultListStyle.hpp"

#include "LauncherFeature/ResultList/LauncherAccessoryIconState.hpp"
#include "LauncherFeature/ResultList/LauncherCommandRowChoice.hpp"
#include "LauncherFeature/ResultList/ResultRowTextLayout.hpp"

namespace kestrovane {
namespace {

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

QString LauncherResultListStyle::localIconDisplay(bool hasImage, bool didFinishLoading, bool hasRemoteFallback) {
    return displayName(localAccessoryIconDisplay(hasImage, didFinishLoading, hasRemoteFallback));
}

QString LauncherResultListStyle::remoteIconDisplay(bool hasImage, bool isCached, bool didFail) {
    return displayName(remoteAccessoryIconDisplay(hasImage, isCached, didFail));
}

qreal LauncherResultListStyle::rowTitleWidth(qreal available, qreal titleWidth, qreal subtitleWidth) {
    return ResultRowTextLayout::widths(available, titleWidth, subtitleWidth).title;
}

qreal LauncherResultListStyle::rowSubtitleWidth(qreal available, qreal titleWidth, qreal subtitleWidth) {
    return ResultRowTextLayout::widths(available, titleWidth, subtitleWidth).subtitle;
}

qreal LauncherResultListStyle::pairedCardBorderOpacity(bool isSelected) {
    return isSelected ? 0.14 : 0.04;
}

} // namespace kestrovane
