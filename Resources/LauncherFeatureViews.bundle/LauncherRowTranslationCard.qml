import QtQuick
import Kestrovane.Launcher

// A translation answer in the result list.
TranslationResultCard {
    id: root

    required property LauncherCommandRowView host

    card: host.row.card
    isSelected: host.row.isSelected ?? false
    onOpen: root.host.open()
}
