#include "KestrovaneViewToolkit/Painting/PaintedImageItem.hpp"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>
#include <memory>

namespace kestrovane {
namespace {

// Owns the texture its image node shows, whatever the backend's image node does with
// textures it does not own.
class PaintedImageNode final : public QSGNode {
public:
    explicit PaintedImageNode(QQuickWindow& window) : image_(window.createImageNode()) {
        image_->setFiltering(QSGTexture::Linear);
        appendChildNode(image_);
    }
    ~PaintedImageNode() override {
        delete image_; // before the texture it shows
    }
    PaintedImageNode(const PaintedImageNode&) = delete;
    PaintedImageNode& operator=(const PaintedImageNode&) = delete;

    void show(std::unique_ptr<QSGTexture> texture, const QRectF& rect) {
        image_->setTexture(texture.get());
        image_->setRect(rect);
        texture_ = std::move(texture);
    }

private:
    QSGImageNode* image_;
    std::unique_ptr<QSGTexture> texture_;
};

} // namespace

PaintedImageItem::PaintedImageItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

QSGNode* PaintedImageItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* node = static_cast<PaintedImageNode*>(oldNode);
    const qreal scale = window()->effectiveDevicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)));
    if (pixels.isEmpty()) {
        delete node;
        return nullptr;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiasing());
        paint(&painter);
    }
    if (!node) {
        node = new PaintedImageNode(*window());
    }
    node->show(
        std::unique_ptr<QSGTexture>(window()->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel)),
        boundingRect());
    return node;
}

void PaintedImageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
    }
}

} // namespace kestrovane
