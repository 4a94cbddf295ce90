import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// An accessory image from a local file; when none loads, the remote icon of the
// command's address or else its symbol.
Item {
    id: root

    property launcherAccessoryIconValue icon

    readonly property bool didFinishLoading: image.status === Image.Ready || image.status === Image.Error
    readonly property string display: LauncherResultListStyle.localIconDisplay(
        image.status === Image.Ready, didFinishLoading, icon.hasRemoteFallback)

    implicitWidth: 18
    implicitHeight: 18

    LauncherAccessoryMaskedImage {
        id: image
        anchors.fill: parent
        source: root.icon.localSource
        mask: root.icon.mask
        visible: root.display === "image"
    }
    // Qt 6.4's Loader cannot create bound components, so this reaches `root` unqualified.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: root.display === "remoteFallback"
        sourceComponent: LauncherAccessoryRemoteIcon {
            source: root.icon.remoteSource
            isCached: root.icon.isCached
            tint: root.icon.tint
            mask: root.icon.mask
            fallbackSystemImage: root.icon.symbol
        }
    }
    // qmllint enable unqualified
    Symbol {
        anchors.centerIn: parent
        visible: root.display === "symbolFallback"
        name: root.icon.symbol
        color: root.icon.tint
        pixelSize: 15
    }
    PanelBusyIndicator {
        anchors.centerIn: parent
        // Unloaded while its window is hidden, so the spinning stops with it.
        running: root.display === "progress" && Window.visibility !== Window.Hidden
    }
}
