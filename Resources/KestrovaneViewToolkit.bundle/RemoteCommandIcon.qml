import QtQuick
import Kestrovane.Toolkit

// An icon fetched from an address, cut to a circle or a rounded square. Until it arrives
// its fallback shows dimmed, and at full strength once the fetch has failed: the
// command's own image once that has loaded, else its symbol on a secondary glass tile.
Item {
    id: root

    // Its `source` is the fetched image, as the icon images provide it.
    property commandIconKindValue icon
    // The command's own image, when it has one to load.
    property url image

    readonly property bool hasImage: remote.status === IconImage.Ready
    readonly property bool fetchFinished: remote.status === IconImage.Ready || remote.status === IconImage.Error
    readonly property bool hasFallbackImage: fallbackImage.status === IconImage.Ready

    implicitWidth: 28
    implicitHeight: 28

    IconImage {
        id: remote
        anchors.centerIn: parent
        width: root.icon.tileSize + 2 * shadowMargin
        height: width
        source: root.icon.source
        style: root.icon.imageStyle
        visible: root.hasImage
    }

    Item {
        anchors.fill: parent
        opacity: CommandIcons.remoteFallbackOpacity(root.hasImage, root.fetchFinished)
        visible: !root.hasImage

        IconImage {
            id: fallbackImage
            anchors.centerIn: parent
            width: root.icon.tileSize + 2 * shadowMargin
            height: width
            source: root.image
            style: root.icon.fallbackImageStyle
        }

        SymbolGlassIcon {
            anchors.centerIn: parent
            visible: !root.hasFallbackImage
            icon: root.icon
        }
    }
}
