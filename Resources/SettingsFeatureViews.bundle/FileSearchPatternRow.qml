import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// One ignore pattern of File Search with its remove button.
Item {
    id: root

    property string pattern

    signal remove()

    width: parent ? parent.width : 400
    implicitHeight: 40

    Symbol {
        id: patternSymbol
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 16
        name: "line.3.horizontal.decrease.circle"
        pixelSize: 14
        color: SettingsTheme.secondaryText
    }

    SettingsText {
        anchors.left: patternSymbol.right
        anchors.leftMargin: 11
        anchors.right: removeButton.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.pattern
        font: SettingsTheme.pageSubtitleFont
        color: SettingsTheme.secondaryText
        elide: Text.ElideMiddle
    }

    SettingsRemoveButton {
        id: removeButton
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        help: "Remove Pattern"
        onClicked: root.remove()
    }
}
