#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace kestrovane {

// The header's cross-fade into "Working" at one frame of the loading morph.
struct LoadingMorphValue {
    Q_GADGET
    QML_VALUE_TYPE(loadingMorphValue)
    Q_PROPERTY(double normalOpacity MEMBER normalOpacity)
    Q_PROPERTY(double normalScaleX MEMBER normalScaleX)
    Q_PROPERTY(double normalScaleY MEMBER normalScaleY)
    Q_PROPERTY(double normalBlurRadius MEMBER normalBlurRadius)
    Q_PROPERTY(bool normalTakesClicks MEMBER normalTakesClicks)
    Q_PROPERTY(bool showsWorkingContent MEMBER showsWorkingContent)
    Q_PROPERTY(double workingScale MEMBER workingScale)
    Q_PROPERTY(double workingBlurRadius MEMBER workingBlurRadius)

public:
    double normalOpacity = 1;
    double normalScaleX = 1;
    double normalScaleY = 1;
    double normalBlurRadius = 0;
    bool normalTakesClicks = true;
    bool showsWorkingContent = false;
    double workingScale = 1;
    double workingBlurRadius = 0;

    friend bool operator==(const LoadingMorphValue&, const LoadingMorphValue&) = default;
};

// The primary surface's shadow.
struct PrimaryShadowValue {
    Q_GADGET
    QML_VALUE_TYPE(primaryShadowValue)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double offsetY MEMBER offsetY)

public:
    QColor color{};
    double radius = 0;
    double offsetY = 0;

    friend bool operator==(const PrimaryShadowValue&, const PrimaryShadowValue&) = default;
};

// An inline argument's field: its semibold font size, padding and size, and its border.
struct InlineArgumentMetricsValue {
    Q_GADGET
    QML_VALUE_TYPE(inlineArgumentMetricsValue)
    Q_PROPERTY(double fontSize MEMBER fontSize)
    Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(double borderOpacity MEMBER borderOpacity)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)

public:
    double fontSize = 0;
    double horizontalPadding = 0;
    double width = 0;
    double height = 0;
    double borderOpacity = 0;
    double borderWidth = 0;

    friend bool operator==(const InlineArgumentMetricsValue&, const InlineArgumentMetricsValue&) = default;
};

// The scene rules the surfaces apply to values that move between snapshots (a
// spring's frame, the caret, the panel's size), for QML. Pure; main thread only.
class LauncherSceneRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The stack's content area in a panel of this size.
    [[nodiscard]] Q_INVOKABLE static QSizeF contentSize(qreal panelWidth, qreal panelHeight);
    // The primary slot's width, narrowing to the loading capsule as the morph goes on.
    [[nodiscard]] Q_INVOKABLE static qreal primaryWidth(qreal contentWidth, qreal loadingMorphProgress,
                                                        bool isCameraPresented);
    [[nodiscard]] Q_INVOKABLE static kestrovane::LoadingMorphValue loadingMorph(qreal loadingMorphProgress);
    [[nodiscard]] Q_INVOKABLE static kestrovane::PrimaryShadowValue primaryShadow(qreal loadingMorphProgress,
                                                                                  bool isCameraPresented);
    // Where the insertion glow sits for the field's caret, which is at `caretX` in the
    // field while `isActive` (none below 0).
    [[nodiscard]] Q_INVOKABLE static qreal glowX(bool isActive, qreal caretX, const QString& query);
    // The insertion glow's opacity at step `step` of its breath, which moves on about
    // twenty times a second: the window draws no more often for it.
    [[nodiscard]] Q_INVOKABLE static qreal glowOpacity(int step);
    // How many steps one breath of the insertion glow takes.
    [[nodiscard]] Q_INVOKABLE static int glowStepsPerBreath();
    // How long the insertion glow holds step `step` of its breath, in milliseconds.
    [[nodiscard]] Q_INVOKABLE static int glowStepDuration(int step);
    // The placeholder's inset from the query field's leading edge, clear of the caret.
    [[nodiscard]] Q_INVOKABLE static qreal placeholderInset();
    // The answer hint's width after the query, in a query area `areaWidth` wide; 0
    // where it has no room.
    [[nodiscard]] Q_INVOKABLE static qreal hintWidth(qreal areaWidth, qreal hintOffset, qreal naturalWidth);
    [[nodiscard]] Q_INVOKABLE static kestrovane::InlineArgumentMetricsValue inlineArgumentMetrics(bool compact,
                                                                                                  bool isFocused);
    // An inline argument's field width for the text it shows, `textWidth` wide.
    [[nodiscard]] Q_INVOKABLE static qreal inlineArgumentWidth(bool compact, qreal textWidth);
    // The system-menu capsule's room in a footer `footerWidth` wide beside the actions
    // capsule (`trailingWidth`, 0 while hidden).
    [[nodiscard]] Q_INVOKABLE static qreal footerLeadingWidth(qreal footerWidth, qreal trailingWidth);
    // Its status title's width in that room, beside the capsule's padding and icon
    // (`chromeWidth`) and the details after the title.
    [[nodiscard]] Q_INVOKABLE static qreal footerStatusTitleWidth(qreal leadingWidth, qreal chromeWidth,
                                                                  qreal detailsWidth);
    // The status title as it fits `width` in `font`: a failure's reason stays whole.
    [[nodiscard]] Q_INVOKABLE static QString footerStatusTitle(const QString& title, const QFont& font, qreal width);
    // How far down the footer the list draws its rows: to the closed capsules' top.
    [[nodiscard]] Q_INVOKABLE static qreal footerCapsulesTop(qreal footerHeight, qreal leadingHeight,
                                                             qreal trailingHeight);
    // Where `item` is laid out in `space`, one of its ancestors (the window without one),
    // leaving out the scales and shifts the surfaces animate with: frames measured while
    // a surface grows in would otherwise stay shrunken after it has come to rest.
    [[nodiscard]] Q_INVOKABLE static QRectF layoutFrame(const QQuickItem* item, const QQuickItem* space);
    // The clipboard's text, for a paste into the query field.
    [[nodiscard]] Q_INVOKABLE static QString clipboardText();
    // What the query field stores of an edit: each run of line breaks becomes one space.
    [[nodiscard]] Q_INVOKABLE static QString storedQuery(const QString& edited);
};

} // namespace kestrovane
