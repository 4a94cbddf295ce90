/*
 * Keeps an item placed between two others. Changes to an end, a corner radius, the progress or the
 * parent all lead to place(), which maps both ends into the parent, has morphFrame blend them and
 * writes the result to this item's own geometry. The radius and opacities stay in frame_ for the
 * getters.
 */
#include "KestrovaneViewToolkit/Motion/LauncherGlassMorph.hpp"

namespace kestrovane {

LauncherGlassMorph::LauncherGlassMorph(QQuickItem* parent) : QQuickItem(parent) {}

void LauncherGlassMorph::setSurfaceId(const QString& surfaceId) {
    if (surfaceId_ != surfaceId) {
        surfaceId_ = surfaceId;
        Q_EMIT surfaceIdChanged();
    }
}

void LauncherGlassMorph::setSource(QQuickItem* item) {
    follow(source_, item);
}

void LauncherGlassMorph::setDestination(QQuickItem* item) {
    follow(destination_, item);
}

void LauncherGlassMorph::setSourceCornerRadius(qreal radius) {
    if (sourceCornerRadius_ != radius) {
        sourceCornerRadius_ = radius;
        Q_EMIT endsChanged();
        place();
    }
}

void LauncherGlassMorph::setDestinationCornerRadius(qreal radius) {
    if (destinationCornerRadius_ != radius) {
        destinationCornerRadius_ = radius;
        Q_EMIT endsChanged();
        place();
    }
}

void LauncherGlassMorph::setProgress(qreal progress) {
    if (progress_ != progress) {
        progress_ = progress;
        Q_EMIT progressChanged();
        // Progress is passed on as it was set; nothing here limits it to 0 to 1.
        place();
    }
}

void LauncherGlassMorph::follow(QPointer<QQuickItem>& end, QQuickItem* item) {
    if (end == item) {
        return;
    }
    if (end) {
        disconnect(end, nullptr, this, nullptr);
    }
    end = item;
    if (item != nullptr) {
        for (auto signal :
             {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged}) {
            connect(item, signal, this, &LauncherGlassMorph::place);
        }
        // A QPointer is already null when destroyed is emitted, so place() then falls back to the
        // end that remains.
        connect(item, &QObject::destroyed, this, &LauncherGlassMorph::place);
    }
    Q_EMIT endsChanged();
    place();
}

void LauncherGlassMorph::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    // The frame is in the parent's coordinates, so a new parent needs it mapped again.
    if (change == ItemParentHasChanged) {
        place();
    }
}

MorphEnd LauncherGlassMorph::end(QQuickItem* item, qreal cornerRadius) const {
    return {item->mapRectToItem(parentItem(), QRectF(0, 0, item->width(), item->height())), cornerRadius};
}

void LauncherGlassMorph::place() {
    // An end that is missing leaves the morph at the other one.
    QQuickItem* from = source_ ? source_.data() : destination_.data();
    QQuickItem* to = destination_ ? destination_.data() : source_.data();
    // `from` is null only when both ends are missing; the item then keeps its last geometry.
    if (from == nullptr || parentItem() == nullptr) {
        return;
    }
    // With one end missing both rectangles are the same, yet each side still brings its own corner
    // radius.
    const auto next = morphFrame(end(from, sourceCornerRadius_), end(to, destinationCornerRadius_), progress_);
    setX(next.frame.x());
    setY(next.frame.y());
    setSize(next.frame.size());
    // The geometry is set and frame_ stored before the signal, so listeners read the new values
    // from both.
    if (next != frame_) {
        frame_ = next;
        Q_EMIT frameChanged();
    }
}

} // namespace kestrovane
