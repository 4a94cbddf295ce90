import QtQuick
import Kestrovane.Settings

// A borderless red minus-in-a-circle that removes the row it sits in.
SettingsSymbolButton {
    implicitWidth: 22
    implicitHeight: 22
    symbol: "minus.circle"
    symbolSize: 14
    tint: SettingsTheme.errorText
}
