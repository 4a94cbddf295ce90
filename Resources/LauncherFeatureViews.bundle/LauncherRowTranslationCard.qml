import QtQuick
import Kestrovane.Launcher

// A translation answer in the result list.
TranslationResultCard {
    id: root

    required property LauncherCommandRowView host

    isSelected: host.row.isSelected ?? false
    onOpen: root.host.open()

    LauncherRowCardBinding {
        target: root
        host: root.host
        kind: "translation"
    }
}
