import QtQuick
import Kestrovane.Settings

// The buttons under an imported extension's commands: reinstall (for a damaged one
// whose source is known), its folder, and uninstall.
Item {
    id: root

    property bool canReinstall: false

    signal reinstall()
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
            visible: root.canReinstall
            text: "Reinstall Extension"
            systemImage: "arrow.clockwise"
            onClicked: root.reinstall()
        }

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
