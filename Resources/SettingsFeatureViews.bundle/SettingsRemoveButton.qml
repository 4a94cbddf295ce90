import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// A borderless red minus-in-a-circle that removes the row it sits in.
AbstractButton {
    id: root

    property string help

    implicitWidth: 20
    implicitHeight: 20
    Accessible.name: help
    ToolTip.visible: hovered
    ToolTip.text: help

    contentItem: Symbol {
        name: "minus.circle"
        pixelSize: 14
        color: SettingsTheme.errorText
    }
}
