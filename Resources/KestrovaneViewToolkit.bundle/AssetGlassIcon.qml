import QtQuick
import Kestrovane.Toolkit

// A loaded image on a glass tile: smaller and meant to be white when the icon has a
// tint, in its own colours otherwise (`icon`: "tile", "tileSize", "cornerRadius",
// "imageSize", "imageStyle").
CommandIconImageLeaf {
    id: root

    hasImage: picture.status === IconImage.Ready

    implicitWidth: icon.tileSize ?? 28
    implicitHeight: icon.tileSize ?? 28

    IconTile {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        style: root.icon.tile ?? ({})
        cornerRadius: root.icon.cornerRadius ?? 0
    }

    IconImage {
        id: picture
        anchors.centerIn: parent
        width: (root.icon.imageSize ?? 0) + 2 * shadowMargin
        height: width
        source: root.image
        style: root.icon.imageStyle ?? ({})
    }
}
