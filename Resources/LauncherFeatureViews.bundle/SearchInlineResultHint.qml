import QtQuick
import Kestrovane.Toolkit

// The inline answer's short value written after the typed query ("= 42"), on a faint
// rounded chip; a long value shrinks to 82 % before it is cut.
Rectangle {
    id: root

    property string hint

    implicitWidth: label.implicitWidth + 10
    implicitHeight: 28
    radius: 7
    color: Qt.rgba(1, 1, 1, 0.105)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.055)

    Text {
        id: label
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - 10)
        text: root.hint
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 17
        font.pixelSize: 21
        color: Qt.rgba(1, 1, 1, 0.52)
    }
}
