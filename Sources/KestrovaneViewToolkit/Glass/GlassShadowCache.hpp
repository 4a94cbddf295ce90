#pragma once

#include <QColor>
#include <QImage>

#include <cstddef>
#include <list>
#include <mutex>

class QPainter;
class QPointF;
class QRectF;

namespace kestrovane {

// The soft shadow of a rounded shape. Each (corner radius, blur, colour) is blurred once
// into a small nine-patch that is then stretched to any size, so surfaces that resize
// or morph re-use it rather than blurring again. Painted items paint on their window's
// render thread, and each window may have its own, so the cache is shared under a lock.
class GlassShadowCache {
public:
    static GlassShadowCache& shared();

    // Draws the shadow of `shape` (a rectangle with `cornerRadius`) moved by `offset`.
    void draw(QPainter& painter, const QRectF& shape, double cornerRadius, const QColor& colour, double blurRadius,
              const QPointF& offset);

    // How far a shadow of `blurRadius` reaches beyond its shape.
    [[nodiscard]] static int reach(double blurRadius);

    [[nodiscard]] std::size_t rasterisationCount() const;

private:
    struct Patch {
        int cornerRadius;
        int blurTenths;
        QRgb colour;
        QImage image;
    };

    const Patch& patch(int cornerRadius, double blurRadius, QRgb colour);

    mutable std::mutex mutex_;
    std::list<Patch> patches_; // most recently used first
    std::size_t rasterisations_ = 0;
};

} // namespace kestrovane
