import QtQuick
import Kestrovane.Toolkit

// An icon fetched from an address. Until it arrives its fallback shows dimmed, and at
// full strength once the fetch has failed: the command's own loaded image, else its
// symbol on a secondary glass tile.
Item {
    id: root

    // The command icon's properties ("tileSize", "cornerRadius", "hasFallbackImage", "fallback").
    property var icon: ({})
    // The fetched image, as the icon images provide it.
    property url remoteImage
    // The command's loaded image, drawn as the fallback when `icon.hasFallbackImage`.
    property url image

    readonly property bool hasImage: remote.status === Image.Ready
    readonly property bool fetchFinished: remote.status === Image.Ready || remote.status === Image.Error

    implicitWidth: 28
    implicitHeight: 28

    Image {
        id: remote
        anchors.centerIn: parent
        width: root.icon.tileSize ?? 28
        height: width
        source: root.remoteImage
        asynchronous: true
        smooth: true
        mipmap: true
        visible: root.hasImage
    }

    Item {
        anchors.fill: parent
        opacity: CommandIcons.remoteFallbackOpacity(root.hasImage, root.fetchFinished)
        visible: !root.hasImage

        Image {
            anchors.centerIn: parent
            width: root.icon.tileSize ?? 28
            height: width
            visible: root.icon.hasFallbackImage ?? false
            source: visible ? root.image : ""
            asynchronous: true
            smooth: true
            mipmap: true
        }

        SymbolGlassIcon {
            anchors.centerIn: parent
            visible: !(root.icon.hasFallbackImage ?? false)
            icon: root.icon.fallback ?? ({})
        }
    }
}
