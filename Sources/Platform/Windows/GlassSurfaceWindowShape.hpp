#pragma once

#include <QObject>
#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <optional>
#include <unordered_map>

class QQuickItem;
class QQuickWindow;

namespace kestrovane {

class GlassChromeItem;

// What a window's visible glass surfaces cover, in the window's device pixels: each
// surface's rounded shape as drawn, without its shadows, after the items' transforms.
// Surfaces hidden or faded out are left out; none when the window shows no glass.
// Each surface's outline is kept until it moves or changes shape, so a frame in which
// only the content changed does not fill the rounded outlines again.
class GlassSurfaceRegion {
public:
    [[nodiscard]] std::optional<QRegion> measure(QQuickItem& root, qreal devicePixelRatio);

private:
    struct Outline {
        QRectF shape;
        qreal cornerRadius = 0;
        QTransform toWindow;
        QRegion region;
    };

    // The surface's outline now: the last one when it neither moved nor changed shape.
    [[nodiscard]] Outline outline(const GlassChromeItem& glass, qreal devicePixelRatio) const;

    // The outlines of the last measure, by surface.
    std::unordered_map<const GlassChromeItem*, Outline> outlines_;
};

// Keeps a window's X shape on its glass surfaces as they move, frame after frame.
// Without a compositor the window is drawn only there, not as a dark block around
// them; with one it is only clicked there, so a click in its clear margins reaches
// the window below. It sets the window's clear colour to match. Main thread.
class GlassSurfaceWindowShape final : public QObject {
public:
    explicit GlassSurfaceWindowShape(QQuickWindow& window);

    // Shapes the window to what its items show now; before it is mapped as well.
    void refresh();

private:
    QQuickWindow& window_;
    bool clipsDrawing_;
    GlassSurfaceRegion glass_;
    std::optional<std::optional<QRegion>> applied_;
};

} // namespace kestrovane
