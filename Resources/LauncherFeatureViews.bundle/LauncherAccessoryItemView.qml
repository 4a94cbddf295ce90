import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One accessory item: its icon (local, remote or symbol) and its text or short date.
Row {
    id: root

    // "text", "hasText", "tint" and "icon" of the item.
    property var item: ({})
    readonly property var icon: item.icon ?? null

    spacing: 5

    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: root.icon !== null
        sourceComponent: root.icon === null ? null
                       : root.icon.kind === "local" ? localIcon
                       : root.icon.kind === "remote" ? remoteIcon
                       : symbolIcon
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.item.hasText ?? false
        text: root.item.text ?? ""
        textFormat: Text.PlainText
        color: root.item.tint ?? LauncherPalette.secondary
        font.pixelSize: 13
        font.weight: Font.Medium
    }

    // Qt 6.4's Loader cannot create bound components, so these reach `root` unqualified.
    // qmllint disable unqualified
    Component {
        id: localIcon
        LauncherAccessoryLocalIcon { icon: root.icon }
    }
    Component {
        id: remoteIcon
        LauncherAccessoryRemoteIcon {
            source: root.icon.remoteSource ?? ""
            isCached: root.icon.isCached ?? false
            tint: root.icon.tint ?? LauncherPalette.secondary
            mask: root.icon.mask ?? "automatic"
            fallbackSystemImage: root.icon.symbol ?? ""
        }
    }
    Component {
        id: symbolIcon
        Symbol {
            name: root.icon.symbol ?? ""
            color: root.icon.tint ?? LauncherPalette.secondary
            pixelSize: 15
        }
    }
    // qmllint enable unqualified
}
