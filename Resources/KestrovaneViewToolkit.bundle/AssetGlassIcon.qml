import QtQuick
import Kestrovane.Toolkit

// A loaded image on a glass tile: smaller and meant to be white when the icon has a
// tint, in its own colours otherwise.
CommandIconImageLeaf {
    id: root

    hasImage: picture.status === IconImage.Ready

    implicitWidth: icon.tileSize
    implicitHeight: icon.tileSize

    IconTile {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        style: root.icon.tile
        cornerRadius: root.icon.cornerRadius
    }

    IconImage {
        id: picture
        anchors.centerIn: parent
        width: root.icon.imageSize + 2 * shadowMargin
        height: width
        source: root.image
        style: root.icon.imageStyle
    }
}
