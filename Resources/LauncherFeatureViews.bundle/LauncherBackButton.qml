import QtQuick
import Kestrovane.Toolkit

// The round glass button that leaves the current view.
Item {
    id: root

    signal clicked()

    implicitWidth: 32
    implicitHeight: 32
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Back")

    LauncherGlassSurface {
        anchors.fill: parent
        anchors.margins: -chromeMargin
        shape: LauncherGlassSurface.Capsule
        shadowColor: Qt.rgba(0, 0, 0, 0.11)
        shadowRadius: 8
        shadowY: 3
    }

    Symbol {
        anchors.centerIn: parent
        name: "chevron.left"
        pixelSize: 14
        color: hover.hovered ? LauncherPalette.primary : LauncherPalette.secondary
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: root.clicked()
    }
}
