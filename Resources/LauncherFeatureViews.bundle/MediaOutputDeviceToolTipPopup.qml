import QtQuick
import Kestrovane.Launcher

// The output device's name in small white type.
PanelToolTipPopup {
    id: popup

    contentItem: Text {
        text: popup.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 12
    }
}
