import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// What the list shows when it has nothing: a symbol, a title and a hint, centred in
// at least 260 points.
Item {
    id: root

    property commandListEmptyStateValue content

    implicitWidth: 400
    implicitHeight: Math.max(260, column.implicitHeight)

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 10

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.content.systemImage
            color: LauncherPalette.secondary
            pixelSize: 34
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.content.title
            textFormat: Text.PlainText
            color: LauncherPalette.primary
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.content.subtitle
            textFormat: Text.PlainText
            color: LauncherPalette.secondary
            font.pixelSize: 11
        }
    }
}
