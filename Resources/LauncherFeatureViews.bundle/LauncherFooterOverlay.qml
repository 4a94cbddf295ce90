import QtQuick
import Kestrovane.Launcher

// The footer over its fade: the leading view in a row padded 12 at the sides and 10
// at the bottom, whose frame it reports, and the trailing view over the bottom-trailing
// corner, free to grow up and left without moving the leading one.
Item {
    id: root

    // Placed by their owner at the bottom of their slots.
    property Item leading
    property Item trailing
    // Where the row's frame is measured.
    property Item coordinateSpace

    // The padded leading row's frame in `coordinateSpace`, whenever it moves.
    signal rowFrameChanged(rect frame)

    FooterFadeBackdrop {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 50
        radius: 24
    }

    Item {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: (root.leading?.height ?? 0) + 10
        Binding {
            target: root.leading
            property: "parent"
            value: row
        }
        // The capsules keep their clicks from the list below them.
        MouseArea {
            x: root.leading?.x ?? 0
            y: root.leading?.y ?? 0
            width: root.leading?.width ?? 0
            height: root.leading?.height ?? 0
        }
        onYChanged: report()
        onHeightChanged: report()
        onWidthChanged: report()
        Component.onCompleted: report()
        Connections {
            target: root
            function onCoordinateSpaceChanged() { row.report() }
        }

        function report() {
            root.rowFrameChanged(LauncherSceneRules.layoutFrame(row, root.coordinateSpace))
        }
    }

    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 12
        anchors.bottomMargin: 10
        width: root.trailing?.implicitWidth ?? 0
        height: root.trailing?.implicitHeight ?? 0
        MouseArea {
            anchors.fill: parent
        }
        Binding {
            target: root.trailing
            property: "parent"
            value: trailingSlot
        }
    }
}
