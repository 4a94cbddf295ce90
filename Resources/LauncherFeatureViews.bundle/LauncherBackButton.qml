import QtQuick
import Kestrovane.Toolkit

// The chevron that goes back; its whole 24 × 28 frame takes the click.
Item {
    id: root

    signal clicked()

    implicitWidth: 24
    implicitHeight: 28

    Symbol {
        anchors.centerIn: parent
        name: "chevron.left"
        color: LauncherPalette.secondary
        pixelSize: 22
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: root.clicked()
    }
    PanelToolTip {
        host: root
        shown: hover.hovered
        text: "Back"
    }
}
