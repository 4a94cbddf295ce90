/*
 * Finds the items of a Qt Quick visual tree that can be seen. A walk from the root drops hidden
 * branches, asks the caller's predicate, then checks opacity, size and clipping against the
 * ancestors. The search by type adds a sort on the scene position.
 */
#include "Support/Qt/ShownItems.hpp"

#include <QQuickItem>
#include <QString>

#include <algorithm>

namespace kestrovane::test {
namespace {

void collectShown(QQuickItem& item, const std::function<bool(const QQuickItem&)>& matches,
                  std::vector<QQuickItem*>& found) {
    // A child cannot undo either state, so the whole branch is skipped. An item without size is
    // still walked, since its children may draw outside it.
    if (!item.isVisible() || item.opacity() <= 0) {
        return;
    }
    if (matches(item) && isShown(&item)) {
        found.push_back(&item);
    }
    for (auto* child : item.childItems()) {
        collectShown(*child, matches, found);
    }
}

} // namespace

double effectiveOpacity(const QQuickItem& item) {
    double opacity = 1;
    for (const auto* it = &item; it; it = it->parentItem()) {
        opacity *= it->opacity();
    }
    return opacity;
}

bool isA(const QObject& object, const char* type) {
    const auto name = QString::fromLatin1(object.metaObject()->className());
    // The underscore keeps longer names out: "Row" takes "Row_QMLTYPE_3" but not "RowLabel".
    return name == QLatin1String(type) || name.startsWith(QLatin1String(type) + QLatin1Char('_'));
}

QRectF sceneFrame(const QQuickItem& item) {
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

QRectF drawnArea(const QQuickItem& item) {
    QRectF drawn = sceneFrame(item);
    // Only frames are joined, so hidden children widen the area too.
    for (const auto* child : item.childItems()) {
        drawn |= sceneFrame(*child);
    }
    return drawn.adjusted(-1, -1, 1, 1);
}

bool isShown(const QQuickItem* item) {
    // Opacities multiply: an item at 0.08 in a parent at 0.5 comes to 0.04 and counts as unseen.
    if (!item || !item->isVisible() || effectiveOpacity(*item) <= 0.05 || item->width() <= 0 || item->height() <= 0) {
        return false;
    }
    QRectF visible = sceneFrame(*item);
    // Starts at the parent because an item's own clip cuts its children, not itself.
    for (const auto* clip = item->parentItem(); clip && !visible.isEmpty(); clip = clip->parentItem()) {
        if (clip->clip()) {
            visible = visible.intersected(sceneFrame(*clip));
        }
    }
    return !visible.isEmpty();
}

std::vector<QQuickItem*> shownItems(QQuickItem& root, const std::function<bool(const QQuickItem&)>& matches) {
    std::vector<QQuickItem*> found;
    collectShown(root, matches, found);
    return found;
}

std::vector<QQuickItem*> shownItemsFromTop(QQuickItem& root, const char* type) {
    auto found = shownItems(root, [type](const QQuickItem& item) { return isA(item, type); });
    // Stable, so items with equal tops keep their tree order.
    std::ranges::stable_sort(found, {}, [](const QQuickItem* item) { return sceneFrame(*item).top(); });
    return found;
}

} // namespace kestrovane::test
