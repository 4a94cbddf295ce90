import QtQuick
import Kestrovane.Launcher

// A weather answer in the result list.
WeatherResultCard {
    id: root

    required property LauncherCommandRowView host

    isSelected: host.row.isSelected ?? false
    onOpen: root.host.open()

    LauncherRowCardBinding {
        target: root
        host: root.host
        kind: "weather"
    }
}
