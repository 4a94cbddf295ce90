import QtQuick
import Kestrovane.Launcher

// A calculator answer in the result list.
CalculatorResultCard {
    id: root

    required property LauncherCommandRowView host

    isSelected: host.row.isSelected ?? false
    showsActionChip: true
    showsLeadingIcon: true
    onOpen: root.host.open()

    LauncherRowCardBinding {
        target: root
        host: root.host
        kind: "calculator"
    }
}
