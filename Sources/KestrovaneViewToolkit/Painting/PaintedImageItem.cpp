#include "KestrovaneViewToolkit/Painting/PaintedImageItem.hpp"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace kestrovane {
namespace {

// The columns painted between the two ends of an item whose middle columns are alike;
// the stretched one is their centre, away from the ends' antialiased edges.
constexpr qreal alikeColumns = 3;

// Where a part of the painted image (in texture pixels) is shown (in item coordinates).
struct ImageSlice {
    QRectF target;
    QRectF source;
    // A stretched column is sampled, not filtered: filtering a run of equal pixels rounds
    // some of them a shade off on the software backend.
    QSGTexture::Filtering filtering = QSGTexture::Linear;
};

// Owns the texture its image nodes show, whatever the backend's image nodes do with
// textures they do not own. It has an image node for each slice from the start: the
// software renderer misplaces nodes added to a subtree it already draws.
class PaintedImageNode final : public QSGNode {
public:
    static constexpr std::size_t maximumSlices = 3;

    explicit PaintedImageNode(QQuickWindow& window) {
        for (auto*& image : images_) {
            image = window.createImageNode();
            appendChildNode(image);
        }
    }
    ~PaintedImageNode() override {
        for (auto* image : images_) {
            delete image; // before the texture it shows
        }
    }
    PaintedImageNode(const PaintedImageNode&) = delete;
    PaintedImageNode& operator=(const PaintedImageNode&) = delete;

    // Shows `slices` of the texture; the image nodes past them show nothing.
    void show(std::unique_ptr<QSGTexture> texture, const std::vector<ImageSlice>& slices) {
        for (std::size_t index = 0; index < images_.size(); ++index) {
            const ImageSlice slice = index < slices.size() ? slices[index] : ImageSlice{};
            images_[index]->setTexture(texture.get());
            images_[index]->setRect(slice.target);
            images_[index]->setSourceRect(slice.source);
            images_[index]->setFiltering(slice.filtering);
        }
        texture_ = std::move(texture);
    }

private:
    std::array<QSGImageNode*, maximumSlices> images_{};
    std::unique_ptr<QSGTexture> texture_;
};

// The left end, the stretched centre column and the right end of an image painted
// `endWidth` wide at both ends, shown over an item of `size`.
std::vector<ImageSlice> endsAndStretchedMiddle(const QSizeF& size, qreal endWidth, qreal scale, QSize pixels) {
    const qreal end = endWidth * scale;
    const qreal height = pixels.height();
    return {
        {QRectF(0, 0, endWidth, size.height()), QRectF(0, 0, end, height)},
        {QRectF(endWidth, 0, size.width() - 2 * endWidth, size.height()), QRectF(end + scale, 0, scale, height),
         QSGTexture::Nearest},
        {QRectF(size.width() - endWidth, 0, endWidth, size.height()),
         QRectF(end + alikeColumns * scale, 0, end, height)},
    };
}

} // namespace

PaintedImageItem::PaintedImageItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

QSGNode* PaintedImageItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* node = static_cast<PaintedImageNode*>(oldNode);
    const qreal scale = window()->effectiveDevicePixelRatio();
    const qreal endWidth = std::ceil(alikeColumnsEndWidth());
    // An item a fraction of a pixel wide or high keeps its whole image, which the scene
    // graph scales to fit: ends shown unscaled, or a sampled column, would not match it.
    const bool wholePixels =
        std::floor(width() * scale) == width() * scale && std::floor(height() * scale) == height() * scale;
    const bool stretched = endWidth > 0 && wholePixels && 2 * endWidth + alikeColumns < width();
    const QSizeF painted(stretched ? 2 * endWidth + alikeColumns : width(), height());
    const QSize pixels(static_cast<int>(std::ceil(painted.width() * scale)),
                       static_cast<int>(std::ceil(painted.height() * scale)));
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
        paint(&painter, painted);
    }
    if (!node) {
        node = new PaintedImageNode(*window());
    }
    const auto slices = stretched ? endsAndStretchedMiddle(size(), endWidth, scale, pixels)
                                  : std::vector<ImageSlice>{{boundingRect(), QRectF(QPointF(0, 0), QSizeF(pixels))}};
    node->show(
        std::unique_ptr<QSGTexture>(window()->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel)),
        slices);
    return node;
}

void PaintedImageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
    }
}

} // namespace kestrovane
