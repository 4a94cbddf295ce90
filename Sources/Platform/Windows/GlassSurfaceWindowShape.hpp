#pragma once

#include <QObject>
#include <QRegion>

#include <optional>

class QQuickItem;
class QQuickWindow;

namespace kestrovane {

// What a window's visible glass surfaces cover, in the window's device pixels: each
// surface's rounded shape as drawn, without its shadows, after the items' transforms.
// Surfaces hidden or faded out are left out; none when the window shows no glass.
[[nodiscard]] std::optional<QRegion> glassSurfaceRegion(QQuickItem& root, qreal devicePixelRatio);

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
    std::optional<std::optional<QRegion>> applied_;
};

} // namespace kestrovane
