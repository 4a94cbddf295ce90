import QtQuick
import Kestrovane.Toolkit

// A loaded image on a glass tile: smaller and meant to be white when the icon has a
// tint, in its own colours otherwise.
Item {
    id: root

    // The command icon's properties ("tile", "tileSize", "cornerRadius", "imageSize", "imageIsTemplate").
    property var icon: ({})
    property url image

    implicitWidth: icon.tileSize ?? 28
    implicitHeight: icon.tileSize ?? 28

    IconTile {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        style: root.icon.tile ?? ({})
        cornerRadius: root.icon.cornerRadius ?? 0
    }

    Image {
        anchors.centerIn: parent
        width: root.icon.imageSize ?? 0
        height: width
        source: root.image
        asynchronous: true
        smooth: true
        mipmap: true
    }
}
