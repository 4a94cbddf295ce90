/*
 * Paints a still, centred capsule of light that fades towards both ends and downwards. The capsule
 * goes onto an off-screen image first, a vertical mask then thins it there, and the result is
 * drawn onto the item.
 */
#include "KestrovaneViewToolkit/Loading/LauncherTopLoadingGlow.hpp"

#include "KestrovaneViewToolkit/Loading/LoadingIndicatorMetrics.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace kestrovane {
namespace {

constexpr qreal stripHeight = 3.5;
constexpr qreal capsuleHeight = 3.4;

} // namespace

LauncherTopLoadingGlow::LauncherTopLoadingGlow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitHeight(stripHeight);
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void LauncherTopLoadingGlow::paint(QPainter* painter) {
    const auto glowWidth = topLoadingGlowWidth(width());
    if (!glowWidth || height() <= 0) {
        return;
    }
    // The capsule is drawn on its own layer so the strip's fading mask applies to it alone.
    const qreal scale = painter->device()->devicePixelRatioF();
    // The layer is sized in device pixels and rounded up so that no part pixel is lost: 301 by 3.5
    // at ratio 1.5 gives 452 by 6.
    QImage layer(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHint(QPainter::Antialiasing);
    // The capsule is centred on y = 0.5, so it runs from -1.2 to 2.2 and the layer's top edge cuts
    // off its upper part.
    const QRectF capsule(width() / 2 - *glowWidth / 2, 0.5 - capsuleHeight / 2, *glowWidth, capsuleHeight);
    QLinearGradient across(capsule.topLeft(), capsule.topRight());
    across.setStops({{0, Qt::transparent},
                     {0.18, whiteWithOpacity(0.03)},
                     {0.5, whiteWithOpacity(0.54)},
                     {0.82, whiteWithOpacity(0.03)},
                     {1, Qt::transparent}});
    layerPainter.setPen(Qt::NoPen);
    layerPainter.setBrush(across);
    layerPainter.drawRoundedRect(capsule, capsuleHeight / 2, capsuleHeight / 2);
    QLinearGradient down(0, 0, 0, height());
    down.setStops({{0, Qt::black}, {0.62, QColor::fromRgbF(0, 0, 0, 0.45f)}, {1, Qt::transparent}});
    // This mode keeps the capsule's colours and multiplies them by the mask's alpha, so the mask's
    // black never shows.
    layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    layerPainter.fillRect(QRectF(0, 0, width(), height()), down);
    layerPainter.end();
    painter->drawImage(QPointF(0, 0), layer);
}

} // namespace kestrovane
