import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// A question before a destructive step: the destructive choice and "Cancel". Any end,
// Escape included, reports `finished`; only the destructive choice `confirmed` first.
Dialog {
    id: root

    property string message
    property string confirmTitle
    property bool isPresented

    signal confirmed()
    signal finished()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 360
    modal: true
    visible: isPresented
    closePolicy: Popup.CloseOnEscape
    onClosed: root.finished()

    Text {
        width: parent.width
        text: root.message
        font: SettingsTheme.rowSubtitleFont
        color: SettingsTheme.windowText
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Button {
                text: "Cancel"
                onClicked: root.close()
            }

            Button {
                text: root.confirmTitle
                palette.buttonText: SettingsTheme.errorText
                onClicked: {
                    root.confirmed()
                    root.close()
                }
            }
        }
    }
}
