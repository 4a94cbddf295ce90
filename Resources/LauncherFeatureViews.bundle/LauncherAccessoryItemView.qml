import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One accessory item: its icon (local, remote or symbol) and its text or short date,
// cut with "…" to `textCap` when the row has no room for all of it.
Row {
    id: root

    property launcherAccessoryItemValue item
    readonly property launcherAccessoryIconValue icon: item.icon
    property real textCap: Infinity
    readonly property bool hasText: item.hasText
    // The text's whole width, and what the item takes besides.
    readonly property real textWidth: hasText ? Math.ceil(metrics.advanceWidth) : 0
    readonly property real fixedWidth: iconView.active ? iconView.width + (hasText ? spacing : 0) : 0

    spacing: 5

    TextMetrics {
        id: metrics
        font: label.font
        text: label.text
    }

    Loader {
        id: iconView
        anchors.verticalCenter: parent.verticalCenter
        active: root.icon.kind !== ""
        sourceComponent: root.icon.kind === "" ? null
                       : root.icon.kind === "local" ? localIcon
                       : root.icon.kind === "remote" ? remoteIcon
                       : symbolIcon
    }
    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hasText
        width: Math.min(root.textWidth, root.textCap)
        text: root.item.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.item.tint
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
            source: root.icon.remoteSource
            isCached: root.icon.isCached
            tint: root.icon.tint
            mask: root.icon.mask
            fallbackSystemImage: root.icon.symbol
        }
    }
    Component {
        id: symbolIcon
        Symbol {
            name: root.icon.symbol
            color: root.icon.tint
            pixelSize: 15
        }
    }
    // qmllint enable unqualified
}
