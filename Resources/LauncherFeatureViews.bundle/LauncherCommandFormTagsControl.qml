pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A tag picker's control: the chosen tags' titles on a field that opens the options'
// list under it, each option ticked while it is chosen.
Button {
    id: tagsField

    required property LauncherCommandFormFieldRow host

    objectName: "formTags"
    flat: true
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 7
    bottomPadding: 7
    background: LauncherCommandFormFieldBackground {
        radius: 9
        fillOpacity: tagsField.down ? 0.12 : 0.08
        hasFocus: tagsField.activeFocus
    }
    contentItem: RowLayout {
        spacing: 9
        Symbol {
            name: "tag"
            color: LauncherPalette.secondary
            pixelSize: 13
        }
        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: tagsField.host.rowModel.tagsSummaryText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: tagsField.host.rowModel.selectedTags.length > 0 ? LauncherPalette.primary : LauncherPalette.secondary
        }
        Symbol {
            name: "chevron.up.chevron.down"
            color: LauncherPalette.secondary
            pixelSize: 13
        }
    }
    Component.onCompleted: host.takeFocusInto(this)
    onClicked: tagsPopup.openAt(0)
    // The arrows open the options too, as they do a menu button's.
    Keys.onDownPressed: tagsPopup.openAt(0)
    LauncherCommandFormOptionsPopup {
        id: tagsPopup
        host: tagsField.host
        showsTicks: true
        onChosen: index => tagsField.host.rowModel.toggleTag(tagsField.host.rowModel.menuOptions[index].value,
                                                              !tagsField.host.rowModel.chosenTagFlags[index])
    }
}
