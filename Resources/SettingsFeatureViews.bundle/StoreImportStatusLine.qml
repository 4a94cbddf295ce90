import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// The line under the import buttons, by `kind`: progress with the store's text and
// Cancel ("importing"), progress alone ("cancelling"), a green success, an amber warning
// for an import some of whose commands cannot run ("incomplete"), a red failure, or the
// grey "cancelled" note. A warning or a failure can be selected and copied.
Item {
    id: root

    property string kind: "none"
    property string text

    signal cancelRequested()

    readonly property bool showsProgress: kind === "importing" || kind === "cancelling"
    readonly property bool showsSymbol: kind === "succeeded" || kind === "incomplete" || kind === "failed"
    readonly property bool isCopyable: kind === "incomplete" || kind === "failed"
    readonly property color tint: kind === "succeeded" ? SettingsTheme.successText
        : kind === "incomplete" ? SettingsTheme.warningText
        : kind === "failed" ? SettingsTheme.errorText : SettingsTheme.secondaryText

    implicitHeight: Math.max(message.implicitHeight, root.showsProgress ? 26 : 0)

    BusyIndicator {
        id: progress
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        visible: root.showsProgress
        running: visible
    }

    Symbol {
        id: symbol
        y: 1
        width: 14
        height: 14
        visible: root.showsSymbol
        name: root.kind === "succeeded" ? "checkmark.circle"
            : root.kind === "incomplete" ? "exclamationmark.triangle" : "exclamationmark.circle"
        pixelSize: 13
        color: root.tint
    }

    TextEdit {
        id: message
        x: root.showsProgress ? progress.width + 8 : root.showsSymbol ? symbol.width + 6 : 0
        anchors.verticalCenter: root.showsProgress ? parent.verticalCenter : undefined
        width: parent.width - x - (cancelButton.visible ? cancelButton.width + 8 : 0)
        text: root.text
        font: SettingsTheme.rowSubtitleFont
        color: root.kind === "importing" || root.kind === "cancelling" ? SettingsTheme.windowText : root.tint
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        readOnly: true
        // Only a warning or a failure is there to be copied.
        selectByMouse: root.isCopyable
        selectByKeyboard: root.isCopyable
        activeFocusOnPress: root.isCopyable
        activeFocusOnTab: root.isCopyable
        Accessible.role: Accessible.StaticText
        Accessible.name: text

        FocusRing {
            shown: message.activeFocus
            controlRadius: 3
            border.color: SettingsTheme.focusRing
        }
        selectionColor: SettingsTheme.highlight
        selectedTextColor: SettingsTheme.highlightedText
    }

    SettingsButton {
        id: cancelButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.kind === "importing"
        text: "Cancel"
        onClicked: root.cancelRequested()
    }
}
