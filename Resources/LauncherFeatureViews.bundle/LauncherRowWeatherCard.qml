import QtQuick
import Kestrovane.Launcher

// A weather answer in the result list.
WeatherResultCard {
    id: root

    required property LauncherCommandRowView host

    card: host.row.card
    isSelected: host.row.isSelected ?? false
    onOpen: root.host.open()
}
