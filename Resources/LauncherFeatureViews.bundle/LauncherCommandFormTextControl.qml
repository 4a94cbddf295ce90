import QtQuick
import QtQuick.Controls.Fusion
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A single-line field's control, its text hidden for a secure field. Return submits.
TextField {
    id: textField

    required property LauncherCommandFormFieldRow host
    readonly property bool isSecure: host.rowModel.control === "secureText"

    objectName: isSecure ? "formSecureField" : "formTextField"
    implicitHeight: 36
    leftPadding: 12
    rightPadding: 12
    echoMode: isSecure ? TextInput.Password : TextInput.Normal
    // The launcher, not the control, limits how long a value may grow.
    maximumLength: 2147483647
    placeholderText: host.field.placeholder
    font.pixelSize: 15
    font.weight: isSecure ? Font.Normal : Font.DemiBold
    color: LauncherPalette.primary
    placeholderTextColor: LauncherPalette.secondary
    background: LauncherCommandFormFieldBackground {
        radius: 9
        hasFocus: textField.activeFocus
    }
    Component.onCompleted: {
        text = host.value
        host.takeFocusInto(this)
    }
    onTextEdited: host.editText(this)
    onAccepted: host.submit()
    Connections {
        target: textField.host
        function onValueChanged() { textField.host.showValue(textField) }
    }
}
