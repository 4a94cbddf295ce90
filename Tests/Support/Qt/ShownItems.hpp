#pragma once

#include <QRectF>

#include <functional>
#include <vector>

class QObject;
class QQuickItem;

namespace kestrovane::test {

// Whether `object` is an instance of the QML type `type`, whatever suffix the engine
// adds to its class name ("MorphingSystemMenu_QMLTYPE_3").
[[nodiscard]] bool isA(const QObject& object, const char* type);

// The item's opacity as drawn: its own times its ancestors'.
[[nodiscard]] double effectiveOpacity(const QQuickItem& item);

// The item's frame in its window's scene.
[[nodiscard]] QRectF sceneFrame(const QQuickItem& item);

// Where the item and its children (not theirs) draw in its window's scene, a pixel
// wider on each side for their antialiased edges.
[[nodiscard]] QRectF drawnArea(const QQuickItem& item);

// Drawn, opaque enough to see and not wholly cut away by a clipping parent (a list's
// rows kept beyond its edges).
[[nodiscard]] bool isShown(const QQuickItem* item);

// The shown items of the visual tree under `root` that `matches` takes, in drawing
// order. The visual tree, not the QObject one: a list's rows are only its visual children.
[[nodiscard]] std::vector<QQuickItem*> shownItems(QQuickItem& root,
                                                  const std::function<bool(const QQuickItem&)>& matches);

// The shown items of the QML type `type` under `root`, top to bottom.
[[nodiscard]] std::vector<QQuickItem*> shownItemsFromTop(QQuickItem& root, const char* type);

} // namespace kestrovane::test
