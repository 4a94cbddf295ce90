/*
 * Passes the timeline's scroll rules from LauncherTrackingSurface to QML, turning strings,
 * optionals and alignments into types QML can hold. The alignment flag of a computed target has
 * the form that the offset calculation takes back.
 */
#include "LauncherFeature/Views/Cards/LauncherTrackingSurfaceValues.hpp"

#include "LauncherFeature/Tracking/LauncherTrackingSurface.hpp"

namespace kestrovane {

using Alignment = LauncherTrackingSurface::ScrollTarget::Alignment;

QString LauncherTrackingSurfaceValues::topAnchorID() {
    // The explicit size means the data need not end in a null character.
    return QString::fromUtf8(LauncherTrackingSurface::topAnchorID.data(),
                             static_cast<qsizetype>(LauncherTrackingSurface::topAnchorID.size()));
}

TrackingScrollTargetValue LauncherTrackingSurfaceValues::scrollTarget(const QString& selectedEventScrollID,
                                                                      int selectedEventIndex) {
    const auto target = LauncherTrackingSurface::scrollTarget(
        selectedEventScrollID.isEmpty() ? std::nullopt : std::optional(selectedEventScrollID.toStdString()),
        selectedEventIndex);
    if (!target) {
        return {};
    }
    return {.identity = QString::fromStdString(target->identity), .alignsTop = target->alignment == Alignment::top};
}

qreal LauncherTrackingSurfaceValues::scrollOffset(bool alignsTop, qreal targetY, qreal targetHeight,
                                                  qreal viewportHeight, qreal contentHeight) {
    return LauncherTrackingSurface::scrollOffset(alignsTop ? Alignment::top : Alignment::center, targetY, targetHeight,
                                                 viewportHeight, contentHeight);
}

void LauncherTrackingSurfaceValues::scrollToSelectionLater(QObject* surface) {
    // The method is found by name at run time, so renaming it on the surface breaks this call
    // without a compile error. Queuing makes the call return before the surface scrolls.
    QMetaObject::invokeMethod(surface, "scrollToSelection", Qt::QueuedConnection);
}

} // namespace kestrovane
