import QtQuick
import Kestrovane.Toolkit

// An application's own icon, 28 square in every context, over a soft drop shadow.
Item {
    id: root

    // The command icon's properties ("imageStyle").
    property var icon: ({})
    property url image

    implicitWidth: 28
    implicitHeight: 28

    IconImage {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        source: root.image
        style: root.icon.imageStyle ?? ({})
    }
}
