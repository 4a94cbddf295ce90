import QtQuick
import QtQuick.Controls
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
    BusyIndicator {
        anchors.centerIn: parent
        // Hidden with its window: the control's own spinner stops only once it is hidden.
        visible: root.display === "progress" && Window.visibility !== Window.Hidden
        running: visible
        implicitWidth: 12
        implicitHeight: 12
        padding: 0
    }
}
