import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A parcel: the coloured header with its number and one-line status, and below it the
// timeline of events or the message that explains their absence. The inline preview
// shows the compact header alone; the opened parcel shows the timeline alone. A click
// anywhere calls `open`; the card never takes keyboard focus.
Item {
    id: root

    // Filtered by the timeline's filter text.
    property trackingCardValue card
    property bool isSelected: false
    property bool showsHeader: true
    property bool showsTimeline: true
    property bool isInlinePreview: false

    readonly property trackingCardMetricsValue metrics: TrackingCardStyle.metrics(showsHeader, isInlinePreview, isSelected)

    signal open()

    // The timeline row with `identity`, or null.
    function rowItem(identity) {
        return timeline.rowItem(identity)
    }

    implicitWidth: 420
    implicitHeight: column.implicitHeight
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: card.title + ", " + card.statusLine
    containmentMask: RoundedRectangleMask {
        width: root.width
        height: root.height
        radius: root.metrics.cornerRadius
    }

    TapHandler {
        onTapped: root.open()
    }

    Column {
        id: column
        width: parent.width
        spacing: root.metrics.spacing

        TrackingResultCardHeader {
            width: parent.width
            visible: root.showsHeader
            card: root.card
            metrics: root.metrics
        }

        TrackingTimelineSection {
            id: timeline
            width: parent.width
            visible: TrackingCardStyle.showsTimelineSection(root.showsTimeline, root.isInlinePreview)
            card: root.card
            topPadding: root.metrics.timelineTopPadding
        }
    }
}
