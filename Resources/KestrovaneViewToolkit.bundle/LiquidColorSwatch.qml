import QtQuick
import Kestrovane.Toolkit

// The glossy colour tile, `size` square in layout; its shadows reach outside that.
Item {
    id: root

    property color color: "black"
    property real size: 28
    property real cornerRadius: 7
    property bool isCircle: false

    implicitWidth: size
    implicitHeight: size

    LiquidColorSwatchPainter {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        color: root.color
        cornerRadius: root.cornerRadius
        isCircle: root.isCircle
    }
}
