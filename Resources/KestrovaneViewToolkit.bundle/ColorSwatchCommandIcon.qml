import QtQuick
import Kestrovane.Toolkit

// A colour result's icon: a round swatch of the colour.
Item {
    id: root

    property commandIconKindValue icon

    implicitWidth: 28
    implicitHeight: 28

    LiquidColorSwatch {
        anchors.centerIn: parent
        color: root.icon.color
        size: 20
        cornerRadius: 10
        isCircle: true
    }
}
