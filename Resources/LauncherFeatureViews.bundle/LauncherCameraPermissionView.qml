import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// In place of the preview: why there is none and what the user can do, under a
// camera tile with a crossed-out badge, or a spinner while access is asked.
Item {
    id: root

    property string phase
    property string failure
    readonly property cameraPermissionPanelValue panel: LauncherCameraViewRules.permissionPanel(phase, failure)

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * 54
        spacing: 24

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 66
            height: 66

            Rectangle {
                anchors.fill: parent
                radius: 14
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0.56, 0.56, 0.58, 0.88) }
                    GradientStop { position: 1; color: Qt.rgba(0.04, 0.52, 1.0, 0.28) }
                }
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.16)
            }

            Symbol {
                anchors.centerIn: parent
                name: "camera.fill"
                pixelSize: 31
                color: Qt.rgba(1, 1, 1, 0.94)
            }

            Rectangle {
                visible: root.panel.showsBadge
                width: 38
                height: 38
                radius: 19
                x: parent.width - width + 12
                y: parent.height - height + 8
                color: Qt.rgba(0, 0, 0, 0.58)

                Symbol {
                    anchors.centerIn: parent
                    name: "video.slash.fill"
                    pixelSize: 15
                    color: "white"
                }
            }
        }

        Column {
            width: parent.width
            spacing: 16

            Text {
                width: parent.width
                text: root.panel.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: LauncherPalette.primary
            }

            Text {
                visible: text !== ""
                width: parent.width
                text: root.panel.help
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: LauncherPalette.tertiary
            }
        }

        LauncherCircularProgressIndicator {
            visible: root.panel.showsProgress
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
