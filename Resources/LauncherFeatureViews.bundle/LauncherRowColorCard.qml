import QtQuick
import Kestrovane.Launcher

// A colour answer in the result list.
ColorResultCard {
    id: root

    required property LauncherCommandRowView host

    isSelected: host.row.isSelected ?? false
    showsActionChip: true
    showsLeadingIcon: true
    onOpen: root.host.open()

    LauncherRowCardBinding {
        target: root
        host: root.host
        kind: "color"
    }
}
