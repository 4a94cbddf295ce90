import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// One folder File Search looks in, the home folder written "~", with its remove
// button; the last folder cannot be removed.
Item {
    id: root

    property string displayPath
    property bool canRemove

    signal remove()

    width: parent ? parent.width : 400
    implicitHeight: 43

    Symbol {
        id: folderSymbol
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 16
        name: "folder"
        pixelSize: 14
        color: SettingsTheme.secondaryText
    }

    SettingsText {
        anchors.left: folderSymbol.right
        anchors.leftMargin: 11
        anchors.right: removeButton.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.displayPath
        font: SettingsTheme.pageSubtitleFont
        color: SettingsTheme.windowText
        elide: Text.ElideMiddle
    }

    SettingsRemoveButton {
        id: removeButton
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        help: "Remove Scope"
        enabled: root.canRemove
        opacity: root.canRemove ? 1 : 0.35
        onClicked: root.remove()
    }
}
