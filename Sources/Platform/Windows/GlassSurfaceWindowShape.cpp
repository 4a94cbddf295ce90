#include "Platform/Windows/GlassSurfaceWindowShape.hpp"

#include "KestrovaneViewToolkit/Glass/GlassChromeItem.hpp"
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"
#include "Platform/Windows/DesktopCompositing.hpp"
#include "Platform/X11/X11WindowShape.hpp"

#include <QPainterPath>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTransform>

#include <utility>

namespace kestrovane {
namespace {

// Below this a fading surface no longer shows.
constexpr qreal visibleOpacity = 0.01;

qreal effectiveOpacity(const QQuickItem& item) {
    qreal opacity = 1;
    for (const auto* current = &item; current != nullptr; current = current->parentItem()) {
        opacity *= current->opacity();
    }
    return opacity;
}

// Whether `item` lies within `root`, or is it.
bool isWithin(const QQuickItem& item, const QQuickItem& root) {
    for (const auto* current = &item; current != nullptr; current = current->parentItem()) {
        if (current == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QRegion> GlassSurfaceRegion::measure(QQuickItem& root, qreal devicePixelRatio) {
    // Each frame asks this, so the few glass surfaces are visited, not the window's
    // items, which a long result list makes many.
    QRegion region;
    bool found = false;
    std::unordered_map<const GlassChromeItem*, Outline> drawn;
    for (const auto* glass : GlassChromeItem::alive()) {
        // An item is visible only when all its ancestors are.
        if (glass->isVisible() && isWithin(*glass, root)) {
            found = true;
            if (effectiveOpacity(*glass) >= visibleOpacity) {
                region += drawn.insert_or_assign(glass, outline(*glass, devicePixelRatio)).first->second.region;
            }
        }
    }
    outlines_ = std::move(drawn);
    if (!found) {
        return std::nullopt;
    }
    return region;
}

GlassSurfaceRegion::Outline GlassSurfaceRegion::outline(const GlassChromeItem& glass, qreal devicePixelRatio) const {
    Outline next{.shape = glass.shapeRect(),
                 .cornerRadius = glass.shapeCornerRadius(),
                 // The item's transform to the window keeps the corners round under the scale
                 // of a presentation or a morph.
                 .toWindow =
                     glass.itemTransform(nullptr, nullptr) * QTransform::fromScale(devicePixelRatio, devicePixelRatio),
                 .region = {}};
    const auto kept = outlines_.find(&glass);
    if (kept != outlines_.end() && kept->second.shape == next.shape && kept->second.cornerRadius == next.cornerRadius &&
        kept->second.toWindow == next.toWindow) {
        next.region = kept->second.region;
    } else if (!next.shape.isEmpty()) {
        // The rounded outline as a polygon, filled.
        QPainterPath path;
        path.addRoundedRect(next.shape, next.cornerRadius, next.cornerRadius);
        next.region = QRegion(next.toWindow.map(path).toFillPolygon().toPolygon(), Qt::WindingFill);
    }
    return next;
}

GlassSurfaceWindowShape::GlassSurfaceWindowShape(QQuickWindow& window)
    : QObject(&window), window_(window), clipsDrawing_(!isDesktopCompositingActive()) {
    // Where nothing blends the window with the desktop, the launcher's dark ground lies behind the glass.
    window.setColor(clipsDrawing_ ? LauncherVisualTokens::windowBackground() : QColor(Qt::transparent));
    // Each frame, after the animations moved the items and before the frame is drawn.
    connect(&window, &QQuickWindow::afterAnimating, this, &GlassSurfaceWindowShape::refresh);
}

void GlassSurfaceWindowShape::refresh() {
    auto region = glass_.measure(*window_.contentItem(), window_.devicePixelRatio());
    if (applied_ && *applied_ == region) {
        return;
    }
    X11WindowShape::apply(window_, region,
                          clipsDrawing_ ? X11WindowShape::Extent::inputAndDrawing : X11WindowShape::Extent::input);
    applied_ = std::move(region);
}

} // namespace kestrovane
