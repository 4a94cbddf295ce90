#pragma once

#include <QQuickItem>
#include <QRectF>
#include <QRegion>

#include <vector>

namespace kestrovane::test {

// An item laid over a scene that records where each frame draws under it, in window
// coordinates. Qt Quick's software renderer draws a frame only where something
// changed, and hands each node it draws the part of the frame's changes over that
// node: the probe draws nothing and hides nothing, and so learns each frame's drawn
// region. Software backend only; the OpenGL one draws whole frames.
class DrawnRegionProbe final : public QQuickItem {
public:
    // Laid over the whole of `scene`, the window's content item or one inside it.
    explicit DrawnRegionProbe(QQuickItem& scene);

    // The regions drawn since the last `forget`, one a frame, oldest first.
    [[nodiscard]] const std::vector<QRegion>& frames() const { return frames_; }
    // How many of them draw over some of `area`, in window coordinates.
    [[nodiscard]] int framesTouching(const QRectF& area) const;
    // How many of them draw anything outside `area`.
    [[nodiscard]] int framesBeyond(const QRectF& area) const;
    void forget() { frames_.clear(); }

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;

private:
    std::vector<QRegion> frames_;
};

} // namespace kestrovane::test
