import QtQuick
import Kestrovane.Toolkit

// A command's loaded image alone, stretched to the square `icon.size` and cut or drawn
// as a template as `icon.imageStyle` says.
CommandIconImageLeaf {
    id: root

    hasImage: picture.status === IconImage.Ready

    implicitWidth: icon.size
    implicitHeight: icon.size

    IconImage {
        id: picture
        anchors.fill: parent
        anchors.margins: -shadowMargin
        source: root.image
        style: root.icon.imageStyle
    }
}
