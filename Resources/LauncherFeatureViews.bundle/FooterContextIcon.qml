import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The small icon of the command the footer describes, 20 points square: the command's
// image once it loads (a white template on its tile when the icon is tinted), else its
// symbol on the tile.
Item {
    id: root

    property footerContextIconValue icon

    readonly property bool isTinted: icon.isTinted
    readonly property bool hasImage: image.status === IconImage.Ready

    implicitWidth: 20
    implicitHeight: 20

    IconTile {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        visible: !root.hasImage || root.isTinted
        style: root.icon.tile
        cornerRadius: 6
    }

    Symbol {
        anchors.fill: parent
        visible: !root.hasImage
        name: root.icon.systemImage
        pixelSize: 11
        color: root.icon.symbolColor
        shadow: root.icon.symbolShadow
    }

    IconImage {
        id: image
        anchors.centerIn: parent
        width: (root.isTinted ? 14 : 20) + 2 * shadowMargin
        height: width
        source: root.icon.image
        style: root.icon.imageStyle
    }
}
