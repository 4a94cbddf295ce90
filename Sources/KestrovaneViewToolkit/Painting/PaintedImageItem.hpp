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

    // Paints the item in its own coordinates; called on the render thread while the
    // main thread waits, as QQuickPaintedItem::paint is.
    virtual void paint(QPainter* painter) = 0;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

} // namespace kestrovane
