import QtQuick
import QtQuick.Controls
import Kestrovane.Launcher

// The opened parcel in the result area: its timeline without the header, filtered by the
// search text, in a scroll view that brings the keyboard-selected event into view (the
// first event scrolls to the card's top so the card's start shows too).
Flickable {
    id: surface

    // Filtered by the search text.
    property trackingCardValue card
    property bool isSelected: false
    // Kept free under the card for what the result area lays over its bottom.
    property real bottomSafeArea: 0
    // The selected row's identity; empty when no event is selected.
    property string selectedTimelineEventScrollID: ""
    // The selected event's position among the kept events.
    property int selectedTimelineEventIndex: 0

    property bool hasAppeared: false

    signal open()

    // The selected row's target, current whenever the scroll runs.
    readonly property trackingScrollTargetValue selectionTarget: LauncherTrackingSurfaceValues.scrollTarget(
        selectedTimelineEventScrollID, selectedTimelineEventIndex)

    function scrollToSelection() {
        const target = selectionTarget
        const item = target.identity === "" ? null
            : target.identity === LauncherTrackingSurfaceValues.topAnchorID ? topAnchor
            : trackingCard.rowItem(target.identity)
        if (!item) {
            return
        }
        const y = item.mapToItem(contentItem, 0, 0).y
        scrollAnimation.to = LauncherTrackingSurfaceValues.scrollOffset(target.alignsTop, y, item.height, height,
                                                                        contentHeight)
        scrollAnimation.restart()
    }

    // A change selects another event; the value the surface appears with starts nothing.
    onSelectedTimelineEventScrollIDChanged: {
        if (hasAppeared) {
            LauncherTrackingSurfaceValues.scrollToSelectionLater(surface)
        }
    }
    Component.onCompleted: hasAppeared = true

    clip: true
    contentWidth: width
    contentHeight: content.height
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    NumberAnimation {
        id: scrollAnimation
        objectName: "scrollAnimation"
        target: surface
        property: "contentY"
        duration: 160
        easing.type: Easing.InOutQuad
    }

    Column {
        id: content
        width: surface.width

        Item {
            id: topAnchor
            width: parent.width
            height: 1
        }

        Item {
            width: parent.width
            height: trackingCard.implicitHeight + 18 + surface.bottomSafeArea

            TrackingResultCard {
                id: trackingCard
                x: 12
                y: 18
                width: parent.width - 24
                card: surface.card
                isSelected: surface.isSelected
                showsHeader: false
                showsTimeline: true
                isInlinePreview: false
                onOpen: surface.open()
            }
        }
    }
}
