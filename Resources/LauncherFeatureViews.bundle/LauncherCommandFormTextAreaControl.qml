import QtQuick
import QtQuick.Controls.Fusion
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A text area's control: several lines that wrap, its placeholder drawn over it while
// it is empty. Shift+Return starts a new line; Return runs the form's action.
Item {
    id: root

    required property LauncherCommandFormFieldRow host

    implicitHeight: 116
    LauncherCommandFormFieldBackground {
        anchors.fill: parent
        radius: 11
        borderOpacity: 0
        hasFocus: textArea.activeFocus
    }
    ScrollView {
        anchors.fill: parent
        TextArea {
            id: textArea
            objectName: "formTextArea"
            leftPadding: 10
            rightPadding: 10
            topPadding: 8
            bottomPadding: 8
            wrapMode: TextEdit.Wrap
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: LauncherPalette.primary
            background: null
            Component.onCompleted: {
                text = root.host.value
                root.host.takeFocusInto(this)
            }
            onTextChanged: {
                if (text !== root.host.value)
                    root.host.editText(this)
            }
            Connections {
                target: root.host
                function onValueChanged() { root.host.showValue(textArea) }
            }
        }
    }
    Text {
        anchors.fill: parent
        leftPadding: 15
        rightPadding: 15
        topPadding: 14
        bottomPadding: 14
        visible: root.host.rowModel.showsTextAreaPlaceholder
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 6
        elide: Text.ElideRight
        text: root.host.field.placeholder
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: LauncherPalette.secondary
        opacity: 0.72
    }
}
