import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The now-playing suggestion on its own glass capsule, 66 high: the card drawn alone,
// with a faint ring while the pointer is over it and a stronger one while selected.
// Clicks and hover count inside the capsule only; a click calls `select`.
Item {
    id: root

    property nowPlayingCardValue card
    property bool isSelected: false
    // "previous", "next", or empty.
    property string trackChangeDirection: ""

    signal select()

    implicitWidth: 560
    implicitHeight: 66

    containmentMask: RoundedRectangleMask {
        width: root.width
        height: root.height
        radius: 33
    }

    HoverHandler {
        id: hover
    }

    LauncherGlassSurface {
        anchors.fill: parent
        anchors.margins: -chromeMargin
        cornerRadius: 33
        usesSupportingBackground: true
        shadowColor: Qt.rgba(0, 0, 0, 0.22)
        shadowRadius: 20
        shadowY: 10
    }

    NowPlayingSuggestionCard {
        anchors.fill: parent
        // The card takes the clicks, inside the same capsule.
        containmentMask: root.containmentMask
        card: root.card
        isSelected: root.isSelected
        trackChangeDirection: root.trackChangeDirection
        isStandalone: true
        standaloneHeight: 66
        onSelect: root.select()
    }

    Rectangle {
        anchors.fill: parent
        radius: 33
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b,
                              root.isSelected ? 0.16 : hover.hovered ? 0.08 : 0)
    }
}
