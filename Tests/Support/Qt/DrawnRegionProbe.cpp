/*
 * Puts a render node on top of the scene and lets the renderer report to it. Each render call
 * appends one region to the probe's list, which the counting methods then compare with an area. A
 * size change of the scene resizes the probe, which asks for a node update so that the node's
 * bounds follow.
 */
#include "Support/Qt/DrawnRegionProbe.hpp"

#include <QSGRenderNode>

#include <algorithm>
#include <limits>

namespace kestrovane::test {

namespace {

// Writes straight into the probe's own list, which must therefore outlive the node's last render.
class RecordingNode final : public QSGRenderNode {
public:
    explicit RecordingNode(std::vector<QRegion>& frames) : frames_(frames) {}

    void render(const RenderState* state) override {
        // With no clip region, the whole of the bounds counts as drawn.
        const QRegion* drawn = state->clipRegion();
        frames_.push_back(drawn != nullptr ? *drawn : QRegion(bounds.toAlignedRect()));
    }
    [[nodiscard]] RenderingFlags flags() const override { return BoundedRectRendering; }
    [[nodiscard]] QRectF rect() const override { return bounds; }

    QRectF bounds;

private:
    std::vector<QRegion>& frames_;
};

} // namespace

DrawnRegionProbe::DrawnRegionProbe(QQuickItem& scene) {
    // Without this flag Qt Quick never calls `updatePaintNode`.
    setFlag(ItemHasContents);
    setParentItem(&scene);
    setZ(std::numeric_limits<qreal>::max());
    setSize(scene.size());
    connect(&scene, &QQuickItem::widthChanged, this, [this, &scene] { setWidth(scene.width()); });
    connect(&scene, &QQuickItem::heightChanged, this, [this, &scene] { setHeight(scene.height()); });
}

void DrawnRegionProbe::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

int DrawnRegionProbe::framesTouching(const QRectF& area) const {
    // Rounds outwards to whole pixels: x from 0.5 to 10.5 becomes 0 to 11.
    const QRect pixels = area.toAlignedRect();
    return static_cast<int>(
        std::count_if(frames_.begin(), frames_.end(), [&](const QRegion& drawn) { return drawn.intersects(pixels); }));
}

int DrawnRegionProbe::framesBeyond(const QRectF& area) const {
    const QRect pixels = area.toAlignedRect();
    return static_cast<int>(std::count_if(frames_.begin(), frames_.end(),
                                          [&](const QRegion& drawn) { return !(drawn - pixels).isEmpty(); }));
}

QSGNode* DrawnRegionProbe::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    // The scene graph owns the node and passes it back on later updates, so it is made only once.
    auto* recording = node != nullptr ? static_cast<RecordingNode*>(node) : new RecordingNode(frames_);
    recording->bounds = boundingRect();
    return recording;
}

} // namespace kestrovane::test
