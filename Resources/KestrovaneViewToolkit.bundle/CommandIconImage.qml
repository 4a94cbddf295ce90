import QtQuick
import Kestrovane.Toolkit

// A command's loaded image alone, stretched to the square `icon.size` and cut or drawn
// as a template as `icon.imageStyle` says.
Item {
    id: root

    // The command icon's properties ("size", "imageStyle").
    property var icon: ({})
    property url image

    implicitWidth: icon.size ?? 28
    implicitHeight: icon.size ?? 28

    IconImage {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        source: root.image
        style: root.icon.imageStyle ?? ({})
    }
}
