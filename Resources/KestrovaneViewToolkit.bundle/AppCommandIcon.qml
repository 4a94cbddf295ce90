import QtQuick
import Kestrovane.Toolkit

// An application's own icon, 28 square in every context, over a soft drop shadow
// (`icon.imageStyle`).
CommandIconImageLeaf {
    id: root

    hasImage: picture.status === IconImage.Ready

    implicitWidth: 28
    implicitHeight: 28

    IconImage {
        id: picture
        anchors.fill: parent
        anchors.margins: -shadowMargin
        source: root.image
        style: root.icon.imageStyle
    }
}
