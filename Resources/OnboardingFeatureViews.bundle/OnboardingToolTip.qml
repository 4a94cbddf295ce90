import QtQuick
import QtQuick.Controls

// The onboarding's tooltip: dark and translucent like the window, never the stock yellow;
// one compact line, so it fits in the window's margin below the last button.
ToolTip {
    id: root

    delay: 500
    font.pixelSize: 11
    topPadding: 3
    bottomPadding: 3
    leftPadding: 7
    rightPadding: 7
    margins: 2

    contentItem: Text {
        text: root.text
        font: root.font
        color: Qt.rgba(1, 1, 1, 0.92)
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    background: Rectangle {
        radius: 6
        color: Qt.rgba(0.16, 0.15, 0.17, 0.96)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
}
