#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// How a generic row shares its line: its title's and subtitle's widths (0: not drawn)
// and the most each accessory text may take.
struct ResultRowLineValue {
    Q_GADGET
    QML_VALUE_TYPE(resultRowLineValue)
    Q_PROPERTY(double titleWidth MEMBER titleWidth)
    Q_PROPERTY(double subtitleWidth MEMBER subtitleWidth)
    Q_PROPERTY(double accessoryTextCap MEMBER accessoryTextCap)

public:
    double titleWidth = 0;
    double subtitleWidth = 0;
    double accessoryTextCap = 0;

    friend bool operator==(const ResultRowLineValue&, const ResultRowLineValue&) = default;
};

// What the result list's views, and the palette's rows beside them, ask while they draw.
class LauncherResultListStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The rounded highlight behind a selectable row: selection wins over a faint hover.
    [[nodiscard]] Q_INVOKABLE static qreal rowHighlightOpacity(bool isSelected, bool isHovered);
    // The same behind an action row of the palette.
    [[nodiscard]] Q_INVOKABLE static qreal actionRowHighlightOpacity(bool isSelected, bool isHovered);
    // "progress", "image", "remoteFallback" or "symbolFallback".
    [[nodiscard]] Q_INVOKABLE static QString localIconDisplay(bool hasImage, bool didFinishLoading,
                                                              bool hasRemoteFallback);
    [[nodiscard]] Q_INVOKABLE static QString remoteIconDisplay(bool hasImage, bool isCached, bool didFail);
    // A title and a subtitle sharing a line `available` wide, as a row's do; for the
    // section headers.
    [[nodiscard]] Q_INVOKABLE static kestrovane::ResultRowLineValue textLine(qreal available, qreal titleWidth,
                                                                             qreal subtitleWidth);
    // The generic row's line, `line` wide, from the whole widths of its title and
    // subtitle (0: none) and of its accessories: what cannot shrink and each text.
    [[nodiscard]] Q_INVOKABLE static kestrovane::ResultRowLineValue rowLine(qreal line, qreal titleWidth,
                                                                            qreal subtitleWidth,
                                                                            qreal accessoryFixedWidth,
                                                                            const QList<qreal>& accessoryTextWidths);
    // The paired answer card's border reacts to selection only.
    [[nodiscard]] Q_INVOKABLE static qreal pairedCardBorderOpacity(bool isSelected);
};

} // namespace kestrovane
