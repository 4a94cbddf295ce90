import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One line of what a player plays: the artwork, the title with its artist and album,
// the output device and, while playing, the bars tinted from the artwork. The whole
// row takes clicks, which call `select`; it never takes keyboard focus.
Item {
    id: root

    property nowPlayingCardValue card
    property bool isSelected: false
    // "previous", "next", or empty: the way the bars nudge on a change of track.
    property string trackChangeDirection: ""
    // Alone on its surface, which draws the selection itself; else a list row.
    property bool isStandalone: false
    property real standaloneHeight: 66
    readonly property bool isPlaying: card.isPlaying
    readonly property real padding: isStandalone ? 22 : 10

    signal select()

    function primaryAt(opacity) {
        return Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, opacity)
    }

    implicitWidth: 480
    implicitHeight: isStandalone ? standaloneHeight : 48
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: card.title + ", " + card.subtitle

    NowPlayingArtwork {
        id: artwork
        card: root.card
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: root.select()
    }

    Rectangle {
        // The list row's selection and hover wash.
        anchors.fill: parent
        radius: 13
        color: root.primaryAt(root.isStandalone ? 0 : root.isSelected ? 0.10 : hover.hovered ? 0.05 : 0)
        Behavior on color { ColorAnimation { duration: root.isSelected ? 160 : 120; easing.type: Easing.InOutQuad } }
    }

    MediaArtworkView {
        id: artworkView
        x: root.padding
        anchors.verticalCenter: parent.verticalCenter
        size: 28
        image: artwork.image
        placeholderSymbol: root.card.placeholderSymbol
        transitionID: artwork.transitionID
    }

    Text {
        id: title
        anchors.left: artworkView.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, trailing.x - 6 - x)
        text: root.card.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 16 // 15.5 rounded: pixel sizes are whole
        font.weight: Font.DemiBold
        color: LauncherPalette.primary
    }

    Text {
        anchors.left: title.right
        anchors.leftMargin: 10
        anchors.baseline: title.baseline
        width: Math.max(0, trailing.x - 6 - x)
        visible: width > 0
        text: root.card.subtitle
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 14 // 13.5 rounded
        color: LauncherPalette.secondary
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: root.padding
        anchors.verticalCenter: parent.verticalCenter

        MediaOutputDeviceIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.card.hasOutputDevice
            device: root.card.outputDevice
        }

        Item {
            // The bars and the gap before them, grown and shrunk as playback starts and stops.
            id: visualizerSlot
            anchors.verticalCenter: parent.verticalCenter
            width: root.isPlaying ? 8 + 16 : 0
            height: 18
            opacity: root.isPlaying ? 1 : 0
            Behavior on width { NumberAnimation { duration: 160; easing.type: Easing.InOutQuad } }
            Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.InOutQuad } }

            Loader {
                // Made while it shows, so a track that starts playing never nudges the bars.
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 18
                active: visualizerSlot.opacity > 0
                scale: root.isPlaying ? 1 : 0.92
                Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.InOutQuad } }

                // Qt 6.4's Loader cannot create bound components, so this reaches the view's ids unqualified.
                // qmllint disable unqualified
                sourceComponent: MediaPlaybackVisualizer {
                    Accessible.role: Accessible.Indicator
                    Accessible.name: "Playing"
                    tint: artwork.hasTint ? artwork.tint : root.card.sourceTint
                    playbackID: root.card.artworkKey
                    trackChangeDirection: root.trackChangeDirection
                    Behavior on tint { ColorAnimation { duration: 280; easing.type: Easing.InOutQuad } }
                }
                // qmllint enable unqualified
            }
        }
    }
}
