import QtQuick
import Kestrovane.Toolkit

// The copy glyph a selected clipboard row shows.
Item {
    property string systemImage

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: parent.systemImage
        color: Qt.rgba(1, 1, 1, 0.82)
        pixelSize: 14
    }
}
