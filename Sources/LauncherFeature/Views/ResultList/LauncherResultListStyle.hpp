#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// What the result list's views ask while they draw.
class LauncherResultListStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The rounded highlight behind a selectable row: selection wins over hover.
    [[nodiscard]] Q_INVOKABLE static qreal rowHighlightOpacity(bool isSelected, bool isHovered);
    // "progress", "image", "remoteFallback" or "symbolFallback".
    [[nodiscard]] Q_INVOKABLE static QString localIconDisplay(bool hasImage, bool didFinishLoading,
                                                              bool hasRemoteFallback);
    [[nodiscard]] Q_INVOKABLE static QString remoteIconDisplay(bool hasImage, bool isCached, bool didFail);
    // The generic row's title and subtitle on their one line `available` wide, from
    // their own widths; a subtitle width of 0 draws none.
    [[nodiscard]] Q_INVOKABLE static qreal rowTitleWidth(qreal available, qreal titleWidth, qreal subtitleWidth);
    [[nodiscard]] Q_INVOKABLE static qreal rowSubtitleWidth(qreal available, qreal titleWidth, qreal subtitleWidth);
    // The paired answer card's border reacts to selection only.
    [[nodiscard]] Q_INVOKABLE static qreal pairedCardBorderOpacity(bool isSelected);
};

} // namespace kestrovane
