import QtQuick
import Kestrovane.Toolkit

// A loaded image on a glass tile: smaller and meant to be white when the icon has a
// tint, in its own colours otherwise.
Item {
    id: root

    // The command icon's properties ("tile", "tileSize", "cornerRadius", "imageSize", "imageStyle").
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

    IconImage {
        anchors.centerIn: parent
        width: (root.icon.imageSize ?? 0) + 2 * shadowMargin
        height: width
        source: root.image
        style: root.icon.imageStyle ?? ({})
    }
}
