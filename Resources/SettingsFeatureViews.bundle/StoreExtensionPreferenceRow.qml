import QtQuick
import Kestrovane.Settings

// One preference of an imported extension: its title and description, and the editor
// its type asks for ("toggle", "dropdown", "secureField" or "textField"). Every value
// is text; a switch writes "true" or "false". Text fields write as the user types.
// A required preference says so beside its editor, in the error colour while it
// has no value.
Item {
    id: root

    property string title
    property string subtitle
    property string editor: "textField"
    property string value
    property bool isOn
    property string placeholder
    property list<settingsDropdownOption> options
    property bool isRequired
    property bool lacksValue

    signal valueEdited(string value)
    signal switchRequested(bool isOn)

    width: parent ? parent.width : 548
    implicitHeight: Math.max(62, label.implicitHeight + 24)

    SettingsRowLabel {
        id: label
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - 18 - root.editorWidth - (requiredMark.visible ? requiredMark.width + 10 : 0)
        title: root.title
        subtitle: root.subtitle
        subtitleLineLimit: 2
    }

    // Only the editor the type asks for shows.
    readonly property real editorWidth: toggleEditor.visible ? toggleEditor.width
        : dropdownEditor.visible ? dropdownEditor.width : fieldEditor.width

    Text {
        id: requiredMark
        anchors.right: parent.right
        anchors.rightMargin: 16 + root.editorWidth + 10
        anchors.verticalCenter: parent.verticalCenter
        visible: root.isRequired
        text: "Required"
        font: SettingsTheme.rowSubtitleFont
        color: root.lacksValue ? SettingsTheme.errorText : SettingsTheme.secondaryText
        textFormat: Text.PlainText
    }

    SettingsSwitch {
        id: toggleEditor
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.editor === "toggle"
        title: root.title
        isOn: root.isOn
        onChangeRequested: isOn => root.switchRequested(isOn)
    }

    SettingsDropdownMenu {
        id: dropdownEditor
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 142
        visible: root.editor === "dropdown"
        options: root.options
        selection: root.value
        onChosen: value => root.valueEdited(value)
    }

    SettingsTextField {
        id: fieldEditor
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 210
        height: 30
        visible: root.editor !== "toggle" && root.editor !== "dropdown"
        leftPadding: 10
        rightPadding: 10
        font: SettingsTheme.fieldFont
        text: root.value
        placeholderText: root.placeholder
        echoMode: root.editor === "secureField" ? TextInput.Password : TextInput.Normal
        Accessible.name: root.title
        onTextEdited: root.valueEdited(text)
    }
}
