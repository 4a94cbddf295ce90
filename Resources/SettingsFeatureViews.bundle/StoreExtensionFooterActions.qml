import QtQuick
import Kestrovane.Settings

// The two buttons under an imported extension's commands: its folder, and uninstall.
Item {
    id: root

    signal openBuildFolder()
    signal uninstall()

    width: parent ? parent.width : 548
    implicitHeight: buttons.implicitHeight + 2

    Row {
        id: buttons
        y: 2
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        StoreExtensionFooterButton {
            text: "View Extension Folder"
            systemImage: "folder"
            onClicked: root.openBuildFolder()
        }

        StoreExtensionFooterButton {
            text: "Uninstall Extension"
            systemImage: "trash"
            tint: SettingsTheme.errorText
            onClicked: root.uninstall()
        }
    }
}
