pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A dropdown's control: the chosen option on a capsule that opens the options' list.
Button {
    id: dropdown

    required property LauncherCommandFormFieldRow host

    objectName: "formDropdown"
    implicitHeight: 36
    flat: true
    leftPadding: 12
    rightPadding: 12
    background: LauncherCommandFormFieldBackground {
        radius: 18
        borderOpacity: 0.18
        hasFocus: dropdown.activeFocus
    }
    contentItem: RowLayout {
        spacing: 9
        Symbol {
            name: dropdown.host.rowModel.selectedOption.symbol
            color: LauncherPalette.primary
            pixelSize: 14
        }
        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: dropdown.host.rowModel.selectedOption.title
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: LauncherPalette.primary
        }
        Symbol {
            name: "chevron.up.chevron.down"
            color: LauncherPalette.secondary
            pixelSize: 13
        }
    }
    Component.onCompleted: host.takeFocusInto(this)
    onClicked: optionsPopup.openAt(host.rowModel.selectedOptionIndex)
    // Closed, the arrows step through the options and a letter jumps to one.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            host.rowModel.stepOption(event.key === Qt.Key_Up ? -1 : 1)
            event.accepted = true
        } else if (event.text.trim().length > 0 && (event.modifiers & ~Qt.ShiftModifier) === 0) {
            host.rowModel.typeOption(event.text)
            event.accepted = true
        }
    }
    LauncherCommandFormOptionsPopup {
        id: optionsPopup
        host: dropdown.host
        onChosen: index => dropdown.host.rowModel.chooseOption(dropdown.host.rowModel.menuOptions[index].value)
    }
}
