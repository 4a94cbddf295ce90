#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace kestrovane {

// An item drawn with QPainter into one image that the scene graph shows as a texture.
// Unlike QQuickPaintedItem, which keeps its painted image next to the texture (and, on
// the software backend, a second blank copy), only the texture stays: large glass
// surfaces would otherwise hold several full-size images each. `update()` repaints.
class PaintedImageItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedImageItem(QQuickItem* parent = nullptr);

    // Paints the item as it looks at `size`, in its own coordinates; called on the render
    // thread while the main thread waits, as QQuickPaintedItem::paint is.
    virtual void paint(QPainter* painter, const QSizeF& size) = 0;

protected:
    // The width of the item's left and right ends when every column between them looks
    // alike (a shape that changes only from top to bottom). Then only both ends and a
    // few columns between them are painted, and one of those columns is stretched over
    // the middle: a wide surface keeps a narrow image. 0, the default, paints every column.
    [[nodiscard]] virtual qreal alikeColumnsEndWidth() const { return 0; }

    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

} // namespace kestrovane
