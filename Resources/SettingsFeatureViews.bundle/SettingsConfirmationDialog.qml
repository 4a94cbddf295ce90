import QtQuick
import Kestrovane.Settings

// A question before a destructive step: "Cancel", where the keyboard starts, and the
// destructive choice. Any end, Escape included, reports `finished`; only the
// destructive choice `confirmed` first.
SettingsDialog {
    id: root

    property string confirmTitle
    property bool isPresented

    signal confirmed()
    signal finished()

    visible: isPresented
    initialFocusItem: cancelButton
    onClosed: root.finished()

    SettingsButton {
        id: cancelButton
        text: "Cancel"
        onClicked: root.close()
    }

    SettingsButton {
        text: root.confirmTitle
        isDestructive: true
        onClicked: {
            root.confirmed()
            root.close()
        }
    }
}
