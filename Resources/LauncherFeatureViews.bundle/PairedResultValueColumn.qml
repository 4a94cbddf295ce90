import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One pane of a paired answer: the value (with loading dots while it loads, secondary
// when it failed) over its badge.
Item {
    id: root

    property pairedResultPaneValue pane

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 18

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            RodoroVuziLoadingDots {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.pane.isLoading
                size: 18
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 40)
                text: root.pane.value
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                fontSizeMode: Text.Fit
                minimumPixelSize: 14
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: root.pane.isError ? LauncherPalette.secondary : LauncherPalette.primary
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(badge.implicitWidth + 18, parent.width)
            height: 20
            radius: 7
            color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.1)

            Text {
                id: badge
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 18)
                text: root.pane.badge
                textFormat: Text.PlainText
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                font.pixelSize: 12
                color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.88)
            }
        }
    }
}
