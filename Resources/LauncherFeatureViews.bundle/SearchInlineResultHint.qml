import QtQuick
import Kestrovane.Toolkit

// The inline answer's short value written after the typed query ("= 42"), on a faint
// rounded chip, after a swatch when the answer is a colour; a long value shrinks to
// 82 % before it is cut.
Rectangle {
    id: root

    property string hint
    // The answer's colour; an invalid colour draws no swatch.
    property color swatchColor

    readonly property bool showsSwatch: swatchColor.valid

    // From the label's own width, not the row's: the row is laid out in the width given,
    // which this decides.
    implicitWidth: label.implicitWidth + (showsSwatch ? 16 + content.spacing : 0) + 10
    implicitHeight: 28
    radius: 7
    color: Qt.rgba(1, 1, 1, 0.105)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.055)

    Row {
        id: content
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        LiquidColorSwatch {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showsSwatch
            color: root.showsSwatch ? root.swatchColor : "transparent"
            size: 16
            cornerRadius: 4
        }

        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - 10 - (root.showsSwatch ? 21 : 0))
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
}
