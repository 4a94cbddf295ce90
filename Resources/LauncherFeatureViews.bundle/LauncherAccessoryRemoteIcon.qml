import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// An accessory image fetched from an address: one already cached is drawn at once, a
// failed fetch shows the fallback symbol, else a small progress indicator.
Item {
    id: root

    property url source
    property bool isCached: false
    property string fallbackSystemImage
    property color tint: LauncherPalette.secondary
    property string mask: "automatic"

    readonly property string display: LauncherResultListStyle.remoteIconDisplay(
        image.status === Image.Ready, isCached, image.status === Image.Error)

    implicitWidth: 18
    implicitHeight: 18

    LauncherAccessoryMaskedImage {
        id: image
        anchors.fill: parent
        source: root.source
        mask: root.mask
        visible: root.display === "image"
    }
    Symbol {
        anchors.centerIn: parent
        visible: root.display === "symbolFallback"
        name: root.fallbackSystemImage
        color: root.tint
        pixelSize: 15
    }
    PanelBusyIndicator {
        anchors.centerIn: parent
        // Unloaded while its window is hidden, so the spinning stops with it.
        running: root.display === "progress" && Window.visibility !== Window.Hidden
    }
}
