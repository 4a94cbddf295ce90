/*
 * Draws blurred shadows from cached images. draw rounds the corner radius, takes the lock and asks
 * patch for an opaque image of that radius, blur and colour; patch returns a kept one or has
 * rasterise draw and blur a new one. draw then lays the image out as nine tiles and applies the
 * colour's alpha through the painter's opacity.
 */
#include "KestrovaneViewToolkit/Glass/GlassShadowCache.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrovane {
namespace {

// Bounds the memory held: past this many, patch drops the image unused for longest.
constexpr std::size_t maximumPatches = 48;

// Three box blurs in each direction approach a Gaussian whose standard deviation is
// about the box radius; the views' shadow radius is read as two standard deviations.
void boxBlurAlpha(QImage& image, int boxRadius) {
    const int width = image.width();
    const int height = image.height();
    std::vector<int> line(static_cast<std::size_t>(std::max(width, height)));
    // Works from a copy of the line, because the results overwrite pixels that the running sum
    // still has to subtract.
    const auto blurLine = [&](auto&& at, int length) {
        for (int index = 0; index < length; ++index) {
            line[static_cast<std::size_t>(index)] = at(index);
        }
        int sum = 0;
        const int window = 2 * boxRadius + 1;
        const auto sample = [&](int index) {
            // Pixels outside the image count as transparent, so the shadow fades out towards the
            // border.
            return index < 0 || index >= length ? 0 : line[static_cast<std::size_t>(index)];
        };
        // Primes the sum with the window centred on index -1. Each step below then adds the sample
        // that enters and subtracts the one that leaves, so the cost per pixel does not grow with
        // the radius.
        for (int index = -boxRadius - 1; index < boxRadius; ++index) {
            sum += sample(index);
        }
        for (int index = 0; index < length; ++index) {
            sum += sample(index + boxRadius) - sample(index - boxRadius - 1);
            at(index) = sum / window;
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            auto* row = image.scanLine(y);
            blurLine([row](int x) -> uchar& { return row[x]; }, width);
        }
        for (int x = 0; x < width; ++x) {
            blurLine([&image, x](int y) -> uchar& { return image.scanLine(y)[x]; }, height);
        }
    }
}

QImage rasterise(int cornerRadius, double blurRadius, QRgb colour) {
    const int reach = GlassShadowCache::reach(blurRadius);
    // Corners on each side and one stretchable pixel between them.
    const int side = 2 * (reach + cornerRadius) + 1;
    // With corner radius 10 and blur 8, reach is 13 and side 47. The shape inside is 47 - 26 = 21
    // wide: two corners and the one pixel.
    QImage alpha(side, side, QImage::Format_Alpha8);
    // A new QImage has uninitialised pixels, and the blur reads the border too.
    alpha.fill(0);
    {
        // This painter ends with its block, before the blur writes to the pixels directly.
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(reach, reach, side - 2 * reach, side - 2 * reach), cornerRadius, cornerRadius);
    }
    const int boxRadius = static_cast<int>(std::lround(blurRadius / 2.0));
    if (boxRadius > 0) {
        boxBlurAlpha(alpha, boxRadius);
    }
    // Qt paints an alpha-only image black: a black shadow, the usual one, keeps a byte a
    // pixel rather than four.
    if ((colour & RGB_MASK) == 0) {
        return alpha;
    }
    QImage tinted(side, side, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(QColor::fromRgb(colour));
    QPainter painter(&tinted);
    // Keeps the solid colour only in proportion to the blurred alpha drawn over it.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, alpha);
    return tinted;
}

} // namespace

GlassShadowCache& GlassShadowCache::shared() {
    static GlassShadowCache cache;
    return cache;
}

int GlassShadowCache::reach(double blurRadius) {
    // Three boxes of half the blur radius spread 1.5 times that radius, and the extra pixel takes
    // up the rounding of the box radius. A blur of 3 gives boxes of 2 and a spread of 6, which is
    // ceil(4.5) + 1.
    return static_cast<int>(std::ceil(std::max(0.0, blurRadius) * 1.5)) + 1;
}

std::size_t GlassShadowCache::rasterisationCount() const {
    const std::lock_guard lock(mutex_);
    return rasterisations_;
}

// The caller must hold the lock for as long as it uses the returned reference, since a later call
// may drop that patch from the list.
const GlassShadowCache::Patch& GlassShadowCache::patch(int cornerRadius, double blurRadius, QRgb colour) {
    // Blurs are told apart in tenths: 8.02 and 8.04 both become 80 and share a patch, which is
    // blurred at 8.0.
    const int blurTenths = static_cast<int>(std::lround(blurRadius * 10));
    const auto found = std::find_if(patches_.begin(), patches_.end(), [&](const Patch& patch) {
        return patch.cornerRadius == cornerRadius && patch.blurTenths == blurTenths && patch.colour == colour;
    });
    if (found != patches_.end()) {
        // Moves the hit to the front without copying its image, which leaves the least recently
        // used patch at the back.
        patches_.splice(patches_.begin(), patches_, found);
        return patches_.front();
    }
    ++rasterisations_;
    patches_.push_front({cornerRadius, blurTenths, colour, rasterise(cornerRadius, blurTenths / 10.0, colour)});
    if (patches_.size() > maximumPatches) {
        patches_.pop_back();
    }
    return patches_.front();
}

void GlassShadowCache::draw(QPainter& painter, const QRectF& shape, double cornerRadius, const QColor& colour,
                            double blurRadius, const QPointF& offset) {
    if (colour.alpha() == 0 || shape.isEmpty()) {
        return;
    }
    // Whole-pixel corners: a morph's radius moves in fractions that a blurred shadow never shows.
    const int radius =
        static_cast<int>(std::lround(std::clamp(cornerRadius, 0.0, std::min(shape.width(), shape.height()) / 2)));
    const std::lock_guard lock(mutex_);
    // The key has full alpha, so a shadow that fades in or out re-uses one patch; the real alpha
    // is applied as opacity below.
    const auto& image = patch(radius, blurRadius, colour.rgb() | 0xff000000u).image;
    const double corner = reach(blurRadius) + radius;
    const QRectF outer =
        shape.translated(offset).adjusted(-reach(blurRadius), -reach(blurRadius), reach(blurRadius), reach(blurRadius));
    const double side = image.width();
    // The image is square, so the same cuts serve for its columns and rows.
    const double sourceXs[] = {0, corner, side - corner, side};
    const double targetXs[] = {outer.left(), outer.left() + corner, outer.right() - corner, outer.right()};
    const double targetYs[] = {outer.top(), outer.top() + corner, outer.bottom() - corner, outer.bottom()};
    const double previousOpacity = painter.opacity();
    painter.setOpacity(previousOpacity * colour.alphaF());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF target(QPointF(targetXs[column], targetYs[row]),
                                QPointF(targetXs[column + 1], targetYs[row + 1]));
            if (target.width() <= 0 || target.height() <= 0) {
                // Rounding the radius up can turn the middle band inside out: a capsule 21 wide
                // has a radius of 10.5, rounded to 11, which leaves 21 - 22 = -1.
                continue;
            }
            if (row == 1 && column == 1) {
                // The middle is one pixel stretched: a plain fill is far cheaper than scaling it.
                painter.fillRect(target, image.pixelColor(image.width() / 2, image.height() / 2));
                continue;
            }
            const QRectF source(QPointF(sourceXs[column], sourceXs[row]),
                                QPointF(sourceXs[column + 1], sourceXs[row + 1]));
            painter.drawImage(target, image, source);
        }
    }
    painter.setOpacity(previousOpacity);
}

} // namespace kestrovane
