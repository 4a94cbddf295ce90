import QtQuick
import QtQuick.Controls

// The onboarding's tooltip: dark and translucent like the window, never the stock yellow.
ToolTip {
    id: root

    delay: 500
    font.pixelSize: 12

    contentItem: Text {
        text: root.text
        font: root.font
        color: Qt.rgba(1, 1, 1, 0.92)
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    background: Rectangle {
        radius: 7
        color: Qt.rgba(0.16, 0.15, 0.17, 0.96)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
}
