import QtQuick
import Kestrovane.Toolkit

// The palette's own search field: every edit reports the whole text through `edited`.
// It handles no key itself; the launcher's key routing moves the selection and runs actions.
Item {
    id: root

    property string query
    readonly property alias hasFocus: input.activeFocus

    signal edited(string text)

    // Gives the keyboard focus to the field.
    function takeFocus() {
        input.forceActiveFocus()
    }

    function releaseFocus() {
        input.focus = false
    }

    implicitWidth: 300
    implicitHeight: 45

    Symbol {
        id: glass
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: "magnifyingglass"
        pixelSize: 15
        color: LauncherPalette.secondary
    }

    TextInput {
        id: input
        anchors.left: glass.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: activeFocus ? 1 : 0
        text: root.query
        font.pixelSize: 15
        color: LauncherPalette.primary
        selectionColor: LauncherPalette.accent
        clip: true
        inputMethodHints: Qt.ImhNoPredictiveText
        Accessible.name: placeholder.text
        onTextEdited: root.edited(text)

        Text {
            id: placeholder
            anchors.fill: parent
            visible: input.text === ""
            text: qsTr("Search for actions...")
            textFormat: Text.PlainText
            font: input.font
            color: LauncherPalette.tertiary
        }
    }
}
