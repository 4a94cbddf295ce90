import QtQuick
import Kestrovane.Launcher
import Kestrovane.Toolkit

// A metadata item's 16-point icon: its loaded image in the icon's mask, else its
// symbol, else nothing.
Item {
    id: iconView

    property detailMetadataIconValue icon

    readonly property bool hasImage: image.status === Image.Ready
    readonly property string symbolName: icon.systemImage.trim()

    visible: hasImage || symbolName.length > 0
    implicitWidth: 16
    implicitHeight: 16

    Rectangle {
        id: mask

        anchors.fill: parent
        visible: iconView.hasImage
        radius: iconView.icon.mask === "circle" ? width / 2 : iconView.icon.mask === "roundedRectangle" ? 4 : 0
        color: "transparent"
        clip: iconView.icon.mask === "circle" || iconView.icon.mask === "roundedRectangle"

        Image {
            id: image

            anchors.fill: parent
            asynchronous: true
            smooth: true
            mipmap: true
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 32
            sourceSize.height: 32
            source: LauncherCommandDetailValues.metadataIconSource(iconView.icon)
        }
    }
    Symbol {
        anchors.fill: parent
        visible: !iconView.hasImage && iconView.symbolName.length > 0
        name: iconView.symbolName
        pixelSize: 14
        color: iconView.icon.tintColor.valid ? iconView.icon.tintColor : LauncherPalette.secondary
    }
}
