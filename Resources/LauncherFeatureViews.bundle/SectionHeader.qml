import QtQuick
import Kestrovane.Toolkit

// A section's title, and its subtitle when it has one, over the section's rows.
Item {
    id: root

    property string title
    property string subtitle
    property real topPadding: 0

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 20 + topPadding

    Row {
        id: label
        x: 8
        y: root.topPadding + 2
        spacing: 10

        Text {
            text: root.title
            textFormat: Text.PlainText
            color: LauncherPalette.secondary
            font.pixelSize: 12
        }
        Text {
            visible: root.subtitle !== ""
            text: root.subtitle
            textFormat: Text.PlainText
            color: LauncherPalette.tertiary
            font.pixelSize: 12
        }
    }
}
