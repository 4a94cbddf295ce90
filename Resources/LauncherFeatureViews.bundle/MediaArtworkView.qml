pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The track's artwork in a small rounded square, or the player's symbol on a faint
// ground while there is none. A new transition id cross-fades the new content over
// the old one.
Item {
    id: root

    // The artwork's image:// address; empty for the placeholder.
    property string image
    property string placeholderSymbol: ""
    property string transitionID: ""
    property real size: 28

    // Which layer shows the current content; the other fades out under it.
    property bool frontIsFirst: true
    // The layer given new content whose image is still on its way.
    property Item arriving: null

    implicitWidth: size
    implicitHeight: size

    // The image and its id change together; the cross-fade starts once both have and
    // the new image is drawn, so the old content never fades out over nothing.
    function showCurrent() {
        const incoming = layers.itemAt(frontIsFirst ? 1 : 0)
        crossFade.complete()
        incoming.content = image
        incoming.opacity = 0
        arriving = incoming
        if (incoming.isReady) {
            crossFadeTo(incoming)
        }
    }

    function crossFadeTo(incoming) {
        const outgoing = layers.itemAt(frontIsFirst ? 0 : 1)
        arriving = null
        incoming.z = 1
        outgoing.z = 0
        fadeIn.target = incoming
        fadeOut.target = outgoing
        crossFade.restart()
        frontIsFirst = !frontIsFirst
    }

    onTransitionIDChanged: pendingCrossFade.restart()
    Component.onCompleted: layers.itemAt(0).content = image

    CardShadow {
        anchors.fill: parent
        anchors.margins: -margin
        cornerRadius: 6
        color: Qt.rgba(0, 0, 0, 0.10)
        radius: 2
        offsetY: 1
    }

    Repeater {
        id: layers
        model: 2

        Item {
            id: layer

            required property int index
            property string content
            readonly property bool isReady: content.length === 0 || picture.status === IconImage.Ready
                                            || picture.status === IconImage.Error

            anchors.fill: parent
            opacity: index === 0 ? 1 : 0
            onIsReadyChanged: {
                if (isReady && root.arriving === layer) {
                    root.crossFadeTo(layer)
                }
            }

            Rectangle {
                anchors.fill: parent
                visible: layer.content.length === 0
                radius: 6
                color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.08)

                Symbol {
                    anchors.centerIn: parent
                    name: root.placeholderSymbol
                    pixelSize: 13
                    color: LauncherPalette.secondary
                }
            }

            IconImage {
                id: picture
                anchors.fill: parent
                anchors.margins: -shadowMargin
                visible: layer.content.length > 0
                source: layer.content
                style.clip: "roundedRectangle"
                style.cornerRadius: 6
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        z: 2
        radius: 6
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.10)
    }

    Timer {
        id: pendingCrossFade
        interval: 0
        onTriggered: root.showCurrent()
    }

    ParallelAnimation {
        id: crossFade

        NumberAnimation {
            id: fadeIn
            property: "opacity"
            to: 1
            duration: 240
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            id: fadeOut
            property: "opacity"
            to: 0
            duration: 240
            easing.type: Easing.InOutQuad
        }
    }
}
