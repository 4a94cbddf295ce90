#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The scene rules the surfaces apply to values that move between snapshots (a
// spring's frame, the caret, the panel's size), for QML. Pure; main thread only.
class LauncherSceneRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The stack's content area in a panel of this size: "width", "height".
    [[nodiscard]] Q_INVOKABLE static QVariantMap contentSize(qreal panelWidth, qreal panelHeight);
    // The primary slot's width, narrowing to the loading capsule as the morph goes on.
    [[nodiscard]] Q_INVOKABLE static qreal primaryWidth(qreal contentWidth, qreal loadingMorphProgress,
                                                        bool isCameraPresented);
    // The header's cross-fade into "Working": "normalOpacity", "normalScaleX",
    // "normalScaleY", "normalBlurRadius", "normalTakesClicks", "showsWorkingContent",
    // "workingScale", "workingBlurRadius".
    [[nodiscard]] Q_INVOKABLE static QVariantMap loadingMorph(qreal loadingMorphProgress);
    // The primary surface's shadow: "color", "radius", "offsetY".
    [[nodiscard]] Q_INVOKABLE static QVariantMap primaryShadow(qreal loadingMorphProgress, bool isCameraPresented);
    // Where the insertion glow sits for the field's caret, which is at `caretX` in the
    // field while `isActive` (none below 0).
    [[nodiscard]] Q_INVOKABLE static qreal glowX(bool isActive, qreal caretX, const QString& query);
    // The answer hint's width after the query, in a query area `areaWidth` wide; 0
    // where it has no room.
    [[nodiscard]] Q_INVOKABLE static qreal hintWidth(qreal areaWidth, qreal hintOffset, qreal naturalWidth);
    // An inline argument's field: "fontSize" (semibold), "horizontalPadding", "width",
    // "height", and its border's "borderOpacity" and "borderWidth".
    [[nodiscard]] Q_INVOKABLE static QVariantMap inlineArgumentMetrics(bool compact, bool isFocused);
    // The system-menu capsule's room in a footer `footerWidth` wide beside the actions
    // capsule (`trailingWidth`, 0 while hidden).
    [[nodiscard]] Q_INVOKABLE static qreal footerLeadingWidth(qreal footerWidth, qreal trailingWidth);
    // Its status title's width in that room, beside the capsule's padding and icon
    // (`chromeWidth`) and the details after the title.
    [[nodiscard]] Q_INVOKABLE static qreal footerStatusTitleWidth(qreal leadingWidth, qreal chromeWidth,
                                                                  qreal detailsWidth);
    // The clipboard's text, for a paste into the query field.
    [[nodiscard]] Q_INVOKABLE static QString clipboardText();
    // What the query field stores of an edit: each run of line breaks becomes one space.
    [[nodiscard]] Q_INVOKABLE static QString storedQuery(const QString& edited);
};

} // namespace kestrovane
