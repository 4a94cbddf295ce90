#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace kestrovane {

// An item drawn with QPainter into one image that the scene graph shows as a texture.
// Unlike QQuickPaintedItem, which keeps its painted image next to the texture (and, on
// the software backend, a second copy and the raster engine that painted it), only the
// texture stays: large glass surfaces and the many small icons of a result list would
// otherwise hold several images each. `update()` repaints, as does a change of the
// window's device pixel ratio.
class PaintedImageItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // How the painted image is shown over the item.
    enum class Presentation {
        // Painted whole pixels large, scaled to the item's size and filtered.
        ScaledToFit,
        // Painted over the item's size rounded to whole points and shown unscaled; on the
        // software backend the pixels of a scaled item are sampled, not filtered. This is
        // how QQuickPaintedItem shows its image, which small drawings such as icons keep.
        WholePoints,
    };

    explicit PaintedImageItem(QQuickItem* parent = nullptr, Presentation presentation = Presentation::ScaledToFit);

    // Paints the item as it looks at `size`, in its own coordinates; called on the render
    // thread while the main thread waits, as QQuickPaintedItem::paint is.
    virtual void paint(QPainter* painter, const QSizeF& size) = 0;

protected:
    // The width of the item's left and right ends when every column between them looks
    // alike (a shape that changes only from top to bottom). Then only both ends and a
    // few columns between them are painted, and one of those columns is stretched over
    // the middle: a wide surface keeps a narrow image. 0, the default, paints every column.
    [[nodiscard]] virtual qreal alikeColumnsEndWidth() const { return 0; }
    // The device pixel ratio the item is painted at: its window's, 1 before it has one.
    [[nodiscard]] qreal windowPixelRatio() const;

    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    Presentation presentation_;
};

} // namespace kestrovane
