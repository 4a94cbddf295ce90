#pragma once

#include "KestrovaneViewToolkit/CommandIcon/IconStyleValues.hpp"
#include "KestrovaneViewToolkit/Painting/PaintedImageItem.hpp"

#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// A command icon's rounded tile: gradient fill, tinted glass, rim and soft shadows, as
// `style` describes them. The tile fills the item
// less `shadowMargin` on each side, which the shadows may use; place the item that much
// outside the tile's frame.
class IconTileItem : public kestrovane::PaintedImageItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(IconTile)
    Q_PROPERTY(kestrovane::IconTileStyleValue style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(qreal shadowMargin READ shadowMargin CONSTANT)

public:
    explicit IconTileItem(QQuickItem* parent = nullptr);

    [[nodiscard]] IconTileStyleValue style() const { return style_; }
    void setStyle(const IconTileStyleValue& style);
    [[nodiscard]] qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] static qreal shadowMargin() { return 8; }

    void paint(QPainter* painter, const QSizeF& size) override;

Q_SIGNALS:
    void styleChanged();
    void cornerRadiusChanged();

private:
    IconTileStyleValue style_;
    qreal cornerRadius_ = 0;
};

} // namespace kestrovane
