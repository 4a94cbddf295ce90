/*
 * Tints the brand mark's mask with a horizontal gradient. A paint fetches the mask at device pixel
 * size, recolours a copy and scales that into the item's logical bounds.
 */
#include "OnboardingFeature/Views/OnboardingBrandMarkItem.hpp"

#include "KestrovaneImages/KestrovaneBrandMark.hpp"
#include "OnboardingFeature/Views/OnboardingViewRules.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>

namespace kestrovane {

OnboardingBrandMarkItem::OnboardingBrandMarkItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void OnboardingBrandMarkItem::paint(QPainter* painter) {
    // A 100 by 50 item at ratio 2 asks for a 200 by 100 mask, which keeps its edges sharp.
    const qreal scale = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size = (boundingRect().size() * scale).toSize();
    const auto mark = size.isEmpty() ? std::nullopt : KestrovaneFilledBrandMark::image(size);
    if (!mark) {
        return;
    }
    QImage shape = mark->mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter fill(&shape);
    // SourceIn keeps the alpha already in the image and takes the colour from the gradient.
    fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QLinearGradient gradient(0, 0, shape.width(), 0);
    gradient.setColorAt(0, OnboardingViewRules::pink());
    gradient.setColorAt(1, OnboardingViewRules::orange());
    fill.fillRect(shape.rect(), gradient);
    fill.end();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), shape);
}

} // namespace kestrovane
