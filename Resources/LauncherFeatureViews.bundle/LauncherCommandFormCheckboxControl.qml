import QtQuick
import Kestrovane.Launcher

// A checkbox's control, its label beside the tick.
LauncherPanelCheckBox {
    required property LauncherCommandFormFieldRow host

    objectName: "formCheckbox"
    checked: host.rowModel.isCheckboxOn
    text: host.rowModel.checkboxLabel
    font.pixelSize: 14
    font.weight: Font.DemiBold
    Component.onCompleted: host.takeFocusInto(this)
    onToggled: host.rowModel.setCheckboxOn(checked)
}
