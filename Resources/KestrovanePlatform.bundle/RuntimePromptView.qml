import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Dialogs
import QtQuick.Layouts
import Kestrovane.Platform
import Kestrovane.Toolkit

// One question a running extension asks: its message, its explanation, one control
// and the buttons Cancel and the primary one (Return), on the launcher's dark glass.
// A file question opens the file dialog at once instead: the desktop's own, or
// where it has none Qt Quick's, inside this window.
Item {
    id: root

    required property RuntimePromptViewModel prompt

    readonly property bool asksForFile: prompt.kind === "file"
    readonly property bool hasTextField: prompt.kind === "text" || prompt.kind === "secureText"
                                         || prompt.kind === "tags" || prompt.kind === "date"

    implicitWidth: asksForFile ? 640 : 400
    implicitHeight: asksForFile ? 480 : content.implicitHeight + 40

    function submit() {
        switch (root.prompt.kind) {
        case "choice":
            root.prompt.submitOption(choice.currentIndex)
            break
        case "checkbox":
            root.prompt.submitChecked(checkbox.checked)
            break
        case "date":
            if (!root.prompt.submitDate(field.text))
                field.forceActiveFocus()
            break
        case "confirmation":
            root.prompt.submitConfirmation()
            break
        default:
            root.prompt.submitText(field.text)
        }
    }

    Connections {
        target: root.prompt
        function onChanged() {
            field.text = root.prompt.initialText
            choice.currentIndex = root.prompt.selectedOption
            checkbox.checked = root.prompt.checked
            if (root.asksForFile)
                fileDialog.open()
            else if (root.hasTextField)
                field.forceActiveFocus()
            else
                primaryButton.forceActiveFocus()
        }
    }

    FileDialog {
        id: fileDialog
        objectName: "promptFileDialog"
        // Qt Quick's dialog does not find this window by itself, since the view is made
        // before it is placed in the window.
        parentWindow: root.Window.window
        title: root.prompt.messageText
        acceptLabel: root.prompt.primaryButtonTitle
        fileMode: FileDialog.OpenFile
        onAccepted: root.prompt.submitFile(selectedFile)
        onRejected: root.prompt.cancel()
    }

    Rectangle {
        anchors.fill: parent
        visible: !root.asksForFile
        radius: 14
        color: Qt.rgba(0.11, 0.11, 0.12, 0.97)
        border.width: 1
        border.color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.14)
    }

    ColumnLayout {
        id: content
        visible: !root.asksForFile
        x: 20
        y: 20
        width: root.width - 40
        spacing: 10

        RowLayout {
            visible: root.prompt.messageText.length > 0 || root.prompt.warning
            spacing: 8
            Symbol {
                visible: root.prompt.warning
                name: "exclamationmark.triangle.fill"
                color: LauncherPalette.yellow
                pixelSize: 16
            }
            Text {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: root.prompt.messageText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: LauncherPalette.primary
            }
        }

        Text {
            Layout.fillWidth: true
            visible: text.length > 0 && root.prompt.kind !== "checkbox"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: root.prompt.informativeText
            font.pixelSize: 13
            color: LauncherPalette.secondary
        }

        TextField {
            id: field
            objectName: "promptTextField"
            visible: root.hasTextField
            Layout.preferredWidth: 320
            Layout.preferredHeight: root.prompt.kind === "tags" ? 32 : 28
            leftPadding: 10
            rightPadding: 10
            echoMode: root.prompt.kind === "secureText" ? TextInput.Password : TextInput.Normal
            placeholderText: root.prompt.kind === "date" ? "YYYY-MM-DD" : root.prompt.placeholder
            font.pixelSize: 14
            color: LauncherPalette.primary
            placeholderTextColor: LauncherPalette.secondary
            selectionColor: LauncherPalette.accent
            background: Rectangle {
                radius: 8
                color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.08)
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus
                              ? Qt.rgba(LauncherPalette.accent.r, LauncherPalette.accent.g, LauncherPalette.accent.b, 0.8)
                              : Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.12)
            }
            onAccepted: root.submit()
        }

        ComboBox {
            id: choice
            objectName: "promptChoice"
            visible: root.prompt.kind === "choice"
            Layout.preferredWidth: 320
            Layout.preferredHeight: 26
            model: root.prompt.optionTitles
            palette.button: Qt.rgba(0.23, 0.23, 0.24, 1)
            palette.buttonText: LauncherPalette.primary
            palette.window: Qt.rgba(0.17, 0.17, 0.18, 1)
            palette.windowText: LauncherPalette.primary
            palette.base: Qt.rgba(0.17, 0.17, 0.18, 1)
            palette.text: LauncherPalette.primary
            palette.highlight: LauncherPalette.accent
            palette.highlightedText: LauncherPalette.white
        }

        CheckBox {
            id: checkbox
            objectName: "promptCheckbox"
            visible: root.prompt.kind === "checkbox"
            text: root.prompt.checkboxTitle
            palette.button: Qt.rgba(0.23, 0.23, 0.24, 1)
            palette.buttonText: LauncherPalette.primary
            palette.window: Qt.rgba(0.17, 0.17, 0.18, 1)
            palette.windowText: LauncherPalette.primary
            palette.base: Qt.rgba(0.17, 0.17, 0.18, 1)
            palette.text: LauncherPalette.primary
            palette.highlight: LauncherPalette.accent
            palette.highlightedText: LauncherPalette.white
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "promptCancelButton"
                text: "Cancel"
                palette.button: Qt.rgba(0.23, 0.23, 0.24, 1)
                palette.buttonText: LauncherPalette.primary
                palette.window: Qt.rgba(0.17, 0.17, 0.18, 1)
                palette.windowText: LauncherPalette.primary
                palette.base: Qt.rgba(0.17, 0.17, 0.18, 1)
                palette.text: LauncherPalette.primary
                palette.highlight: LauncherPalette.accent
                palette.highlightedText: LauncherPalette.white
                onClicked: root.prompt.cancel()
            }
            Button {
                id: primaryButton
                objectName: "promptPrimaryButton"
                text: root.prompt.primaryButtonTitle
                highlighted: true
                palette.button: Qt.rgba(0.23, 0.23, 0.24, 1)
                palette.buttonText: LauncherPalette.primary
                palette.window: Qt.rgba(0.17, 0.17, 0.18, 1)
                palette.windowText: LauncherPalette.primary
                palette.base: Qt.rgba(0.17, 0.17, 0.18, 1)
                palette.text: LauncherPalette.primary
                palette.highlight: LauncherPalette.accent
                palette.highlightedText: LauncherPalette.white
                onClicked: root.submit()
            }
        }
    }

    Keys.onEscapePressed: root.prompt.cancel()
    Keys.onReturnPressed: root.submit()
}
