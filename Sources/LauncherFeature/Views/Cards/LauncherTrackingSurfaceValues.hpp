#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// Where the opened parcel's timeline scrolls to: the row (or the top anchor) with
// `identity`, at the view's top or centred. An empty identity scrolls nowhere.
struct TrackingScrollTargetValue {
    Q_GADGET
    QML_VALUE_TYPE(trackingScrollTargetValue)
    Q_PROPERTY(QString identity MEMBER identity)
    Q_PROPERTY(bool alignsTop MEMBER alignsTop)

public:
    QString identity{};
    bool alignsTop = false;

    friend bool operator==(const TrackingScrollTargetValue&, const TrackingScrollTargetValue&) = default;
};

// Where the opened parcel's scrolling timeline goes when the selected event changes.
class LauncherTrackingSurfaceValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The identity of the spacer above the card.
    Q_PROPERTY(QString topAnchorID READ topAnchorID CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QString topAnchorID();

    // Empty, so that nothing scrolls, when `selectedEventScrollID` is empty (no event selected).
    [[nodiscard]] Q_INVOKABLE static kestrovane::TrackingScrollTargetValue
    scrollTarget(const QString& selectedEventScrollID, int selectedEventIndex);
    // The content offset that shows the target, its top at the view's top when it aligns
    // there, else centred; within the scrollable range.
    [[nodiscard]] Q_INVOKABLE static qreal scrollOffset(bool alignsTop, qreal targetY, qreal targetHeight,
                                                        qreal viewportHeight, qreal contentHeight);
    // Calls the surface's `scrollToSelection()` on a later turn of the main loop, once the
    // new selection is laid out; nothing when the surface is gone by then.
    Q_INVOKABLE static void scrollToSelectionLater(QObject* surface);
};

} // namespace kestrovane
