/*
 * Gives QML the scene's layout and drawing rules as plain calls. Most functions convert Qt
 * arguments to the types of the Scene rules, ask the matching rule and convert the answer back, so
 * the numbers themselves are decided there; the frame walk and the clipboard read are done here.
 * No function keeps anything between calls, so a binding must pass in all that its result depends
 * on.
 */
#include "LauncherFeature/Views/LauncherSceneRules.hpp"

#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"
#include "LauncherFeature/Scene/InlineArgumentField.hpp"
#include "LauncherFeature/Scene/LauncherFooterLayout.hpp"
#include "LauncherFeature/Scene/LauncherFooterStatusFitting.hpp"
#include "LauncherFeature/Scene/LauncherInlineAnswerRules.hpp"
#include "LauncherFeature/Scene/LauncherPrimarySurface.hpp"
#include "LauncherFeature/Scene/LauncherSearchHeader.hpp"
#include "LauncherFeature/Scene/LauncherSearchInputRow.hpp"
#include "LauncherFeature/Scene/LauncherSurfaceStack.hpp"
#include "LauncherFeature/Scene/SearchCaretObserver.hpp"
#include "LauncherFeature/Scene/SearchInsertionBreath.hpp"
#include "LauncherFeature/Views/ToolkitTextMeasurer.hpp"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickItem>

#include <cmath>

namespace kestrovane {

QSizeF LauncherSceneRules::contentSize(qreal panelWidth, qreal panelHeight) {
    const auto size = LauncherSurfaceStackView::contentSize({panelWidth, panelHeight});
    return {size.width, size.height};
}

// Asks for the full primary size but uses only the width, so the height is passed as 0. The caller
// knows just whether a camera is shown, not its command, so the ID is set merely to be present.
qreal LauncherSceneRules::primaryWidth(qreal contentWidth, qreal loadingMorphProgress, bool isCameraPresented) {
    LauncherSurfaceStackSnapshot snapshot;
    snapshot.loadingMorphProgress = loadingMorphProgress;
    if (isCameraPresented) {
        snapshot.cameraCommandID = std::string();
    }
    return LauncherSurfaceStackView::primarySize(snapshot, {contentWidth, 0}).width;
}

// Copied field by field into the type QML reads; a field added to the rule reaches the views only
// once it is added here too.
LoadingMorphValue LauncherSceneRules::loadingMorph(qreal loadingMorphProgress) {
    const auto morph = LauncherSearchHeaderView::loadingMorph(loadingMorphProgress);
    return {.normalOpacity = morph.normalOpacity,
            .normalScaleX = morph.normalScaleX,
            .normalScaleY = morph.normalScaleY,
            .normalBlurRadius = morph.normalBlurRadius,
            .normalTakesClicks = morph.normalTakesClicks,
            .showsWorkingContent = morph.showsWorkingContent,
            .workingScale = morph.workingScale,
            .workingBlurRadius = morph.workingBlurRadius};
}

PrimaryShadowValue LauncherSceneRules::primaryShadow(qreal loadingMorphProgress, bool isCameraPresented) {
    using Color = LauncherPrimarySurfaceView::Shadow::Color;
    const auto shadow = LauncherPrimarySurfaceView::shadow(loadingMorphProgress, isCameraPresented);
    // Any color other than surfaceShadow falls to the deep shadow, so a third color in the rule
    // would need its own case here.
    return {.color = shadow.color == Color::surfaceShadow ? LauncherVisualTokens::surfaceShadow()
                                                          : LauncherVisualTokens::surfaceDeepShadow(),
            .radius = shadow.radius,
            .offsetY = shadow.offsetY};
}

qreal LauncherSceneRules::glowX(bool isActive, qreal caretX, const QString& query) {
    const ToolkitTextMeasurer measurer;
    const auto text = query.toStdString();
    // QML has no optional, so a negative caretX means the position is not known: -1 becomes
    // nullopt while 0 is a real position. The finite check is needed as well, since NaN is not
    // less than 0 and would pass the first test.
    const auto reported = SearchCaretObserver::reportedCaretX(
        isActive, caretX < 0 || !std::isfinite(caretX) ? std::nullopt : std::optional(caretX), measurer, text);
    return LauncherSearchInputRow::glowX(measurer, reported, text);
}

qreal LauncherSceneRules::glowOpacity(int step) {
    // The cast keeps the division fractional, so a step halfway through the breath gives 0.5. The
    // step is not wrapped here; the caller counts within glowStepsPerBreath.
    return SearchInsertionBreath::opacity(static_cast<double>(step) / SearchInsertionBreath::stepsPerBreath);
}

int LauncherSceneRules::glowStepsPerBreath() {
    return SearchInsertionBreath::stepsPerBreath;
}

int LauncherSceneRules::glowStepDuration(int step) {
    // The bare count, in whatever unit stepLength uses. Changing that duration type would change
    // the number QML gets without any error.
    return static_cast<int>(SearchInsertionBreath::stepLength(step).count());
}

qreal LauncherSceneRules::placeholderInset() {
    return LauncherSearchInputRow::placeholderInset;
}

qreal LauncherSceneRules::hintWidth(qreal areaWidth, qreal hintOffset, qreal naturalWidth) {
    return LauncherSearchInputRow::hintWidth(areaWidth, hintOffset, naturalWidth);
}

// Size depends on compact alone and the border on focus alone, so gaining focus does not resize
// the field.
InlineArgumentMetricsValue LauncherSceneRules::inlineArgumentMetrics(bool compact, bool isFocused) {
    const auto metrics = InlineArgumentField::metrics(compact);
    const auto border = InlineArgumentField::border(isFocused);
    return {.fontSize = metrics.fontSize,
            .horizontalPadding = metrics.horizontalPadding,
            .width = metrics.width,
            .height = metrics.height,
            .borderOpacity = border.opacity,
            .borderWidth = border.lineWidth};
}

qreal LauncherSceneRules::inlineArgumentWidth(bool compact, qreal textWidth) {
    return InlineArgumentField::width(compact, textWidth);
}

qreal LauncherSceneRules::footerLeadingWidth(qreal footerWidth, qreal trailingWidth) {
    return LauncherFooterLayout::leadingWidth(footerWidth, trailingWidth);
}

qreal LauncherSceneRules::footerCapsulesTop(qreal footerHeight, qreal leadingHeight, qreal trailingHeight) {
    return LauncherFooterLayout::capsulesTop(footerHeight, leadingHeight, trailingHeight);
}

QString LauncherSceneRules::footerStatusTitle(const QString& title, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    // The rule proposes texts and this callback says whether each fits, measured in the given
    // font; that must be the font the title is drawn in, or the result may overflow. The limit is
    // inclusive: at width 120, a text 120 wide fits and one of 120.5 does not.
    return QString::fromStdString(
        LauncherFooterStatusFitting::fitted(title.toStdString(), [&](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text)) <= width;
        }));
}

qreal LauncherSceneRules::footerStatusTitleWidth(qreal leadingWidth, qreal chromeWidth, qreal detailsWidth) {
    return LauncherFooterLayout::statusTitleWidth(leadingWidth, chromeWidth, detailsWidth);
}

// The item's frame in the coordinates of space, as laid out: only positions are added up, so
// scales and rotations on the way are ignored, unlike with mapToItem. An item at (10, 4) in a
// parent at (20, 30) directly inside space gives the origin (30, 34). If space is null or not an
// ancestor, the walk runs to the topmost item and the frame is relative to that one's parent
// space. A null item gives an empty rectangle.
QRectF LauncherSceneRules::layoutFrame(const QQuickItem* item, const QQuickItem* space) {
    if (item == nullptr) {
        return {};
    }
    QPointF origin;
    for (const auto* it = item; it != nullptr && it != space; it = it->parentItem()) {
        origin += it->position();
    }
    return {origin, item->size()};
}

// Read afresh on each call; empty when the clipboard holds no text.
QString LauncherSceneRules::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

QString LauncherSceneRules::storedQuery(const QString& edited) {
    return QString::fromStdString(collapsingNewlines(edited.toStdString()));
}

} // namespace kestrovane
