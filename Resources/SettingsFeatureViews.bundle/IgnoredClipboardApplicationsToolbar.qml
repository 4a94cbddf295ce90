import QtQuick
import Kestrovane.Settings

// The add and remove buttons under the ignored applications.
Rectangle {
    id: root

    property bool canRemove

    signal add()
    signal remove()

    width: parent ? parent.width : 400
    height: 30
    color: Qt.rgba(SettingsTheme.windowText.r, SettingsTheme.windowText.g, SettingsTheme.windowText.b, 0.035)

    Row {
        height: parent.height

        ToolbarSymbolButton {
            symbol: "plus"
            help: "Add Application"
            onClicked: root.add()
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 18
            color: SettingsTheme.cardBorder
        }

        ToolbarSymbolButton {
            objectName: "removeIgnoredApplicationButton"
            symbol: "minus"
            help: "Remove Application"
            enabled: root.canRemove
            opacity: root.canRemove ? 1 : 0.38
            onClicked: root.remove()
        }
    }

    component ToolbarSymbolButton: SettingsSymbolButton {
        width: 34
        height: 30
        tint: SettingsTheme.secondaryText
    }
}
