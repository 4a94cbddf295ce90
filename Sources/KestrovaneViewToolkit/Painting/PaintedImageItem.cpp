#include "KestrovaneViewToolkit/Painting/PaintedImageItem.hpp"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>

#include <array>
#include <cmath>
#include <cstdlib>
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

// An image `pixels` large painted by `paintOn`, whose data does not keep the raster engine
// that painted it. A QImage's data holds the paint engine of its first painter until the
// data is freed, and the texture made from the image shares that data: the painting goes
// through a second image over the same pixels, freed with its engine once painted.
template <typename PaintOn> QImage paintedImage(QSize pixels, qreal scale, PaintOn paintOn) {
    constexpr auto format = QImage::Format_ARGB32_Premultiplied;
    const qsizetype bytesPerLine = static_cast<qsizetype>(pixels.width()) * 4;
    auto* data = static_cast<uchar*>(std::malloc(bytesPerLine * pixels.height()));
    if (!data) {
        return {};
    }
    {
        QImage canvas(data, pixels.width(), pixels.height(), bytesPerLine, format);
        canvas.setDevicePixelRatio(scale);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        paintOn(painter);
    }
    QImage image(
        data, pixels.width(), pixels.height(), bytesPerLine, format, [](void* bytes) { std::free(bytes); }, data);
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

PaintedImageItem::PaintedImageItem(QQuickItem* parent, Presentation presentation)
    : QQuickItem(parent), presentation_(presentation) {
    setFlag(ItemHasContents);
}

QSGNode* PaintedImageItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* node = static_cast<PaintedImageNode*>(oldNode);
    const qreal scale = windowPixelRatio();
    const qreal endWidth = std::ceil(alikeColumnsEndWidth());
    // An item a fraction of a pixel wide or high keeps its whole image, which the scene
    // graph scales to fit: ends shown unscaled, or a sampled column, would not match it.
    const bool wholePixels =
        std::floor(width() * scale) == width() * scale && std::floor(height() * scale) == height() * scale;
    const bool stretched = endWidth > 0 && wholePixels && 2 * endWidth + alikeColumns < width();
    const QSizeF painted(stretched ? 2 * endWidth + alikeColumns : width(), height());
    const bool wholePoints = presentation_ == Presentation::WholePoints;
    const QSizeF shown = wholePoints ? QSizeF(painted.toSize()) : painted;
    const QSize pixels(static_cast<int>(std::ceil(shown.width() * scale)),
                       static_cast<int>(std::ceil(shown.height() * scale)));
    const QImage image = pixels.isEmpty() ? QImage() : paintedImage(pixels, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, antialiasing());
        paint(&painter, painted);
    });
    if (image.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new PaintedImageNode(*window());
    }
    const bool sampled = wholePoints && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    const auto slices =
        stretched ? endsAndStretchedMiddle(size(), endWidth, scale, pixels)
                  : std::vector<ImageSlice>{{QRectF(QPointF(0, 0), shown), QRectF(QPointF(0, 0), QSizeF(pixels)),
                                             sampled ? QSGTexture::Nearest : QSGTexture::Linear}};
    node->show(
        std::unique_ptr<QSGTexture>(window()->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel)),
        slices);
    return node;
}

qreal PaintedImageItem::windowPixelRatio() const {
    return window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
}

void PaintedImageItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged) {
        update();
    }
}

void PaintedImageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
    }
}

} // namespace kestrovane
