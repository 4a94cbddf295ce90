import QtQuick
import QtQuick.Controls
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The opened parcel in the result area: its timeline without the header, filtered by the
// search text, in a scroll view that brings the keyboard-selected event into view (the
// first event scrolls to the card's top so the card's start shows too).
Flickable {
    id: surface

    // trackingResultCardProperties of the command under the search text.
    property var card: ({})
    property bool isSelected: false
    // Kept free under the card for what the result area lays over its bottom.
    property real bottomSafeArea: 0
    // The selected row's identity; empty when no event is selected.
    property string selectedTimelineEventScrollID: ""
    // The selected event's position among the kept events.
    property int selectedTimelineEventIndex: 0

    property bool hasAppeared: false

    signal open()

    function scrollTo(target) {
        const item = target.identity === LauncherTrackingSurfaceValues.topAnchorID
            ? topAnchor : cardRepeater.itemAt(0)?.rowItem(target.identity)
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
        const target = LauncherTrackingSurfaceValues.scrollTarget(selectedTimelineEventScrollID,
                                                                  selectedTimelineEventIndex)
        if (hasAppeared && target.identity !== undefined) {
            // After the layout for the new selection.
            Qt.callLater(scrollTo, target)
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

        Repeater {
            id: cardRepeater
            // Keyed on the command, so that another parcel gets a card of its own.
            model: [surface.card.commandID ?? ""]

            Item {
                required property string modelData

                function rowItem(identity) {
                    return trackingCard.rowItem(identity)
                }

                width: content.width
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
}
