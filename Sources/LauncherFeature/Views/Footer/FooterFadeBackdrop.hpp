#pragma once

#include "KestrovaneViewToolkit/Painting/PaintedImageItem.hpp"

#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The frosted fade behind the footer, in two layers: the material, invisible at the top
// and whole from above the footer's line of text down, so no row scrolled under the
// footer shows through it (without a blur, a thinner material would let the rows' texts
// through); over it, a veil of the window's own colour. Painted once into an image: the
// software renderer would otherwise rasterise both gradients again at every opacity of
// the panel's entrance and keep a table for each.
class FooterFadeBackdrop : public kestrovane::PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    // The surface's corner radius, which the backdrop's bottom corners follow.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit FooterFadeBackdrop(QQuickItem* parent = nullptr);

    [[nodiscard]] qreal radius() const { return radius_; }
    void setRadius(qreal radius);

    void paint(QPainter* painter, const QSizeF& size) override;

Q_SIGNALS:
    void radiusChanged();

protected:
    // Every column between the rounded corners is alike.
    [[nodiscard]] qreal alikeColumnsEndWidth() const override;

private:
    qreal radius_ = 0;
};

} // namespace kestrovane
