import QtQuick
import Kestrovane.Toolkit

// An action's icon: its own image on the menu tile once it loads, else its symbol. A
// tinted action's image is a template: its shape filled with the tint colour.
Item {
    id: root

    property string systemImage
    // The image's address (image://…); empty for none.
    property url image
    // The template's fill; transparent draws the image in its own colours.
    property color imageTint: "transparent"
    property bool isSelected: false

    readonly property bool isTemplated: imageTint.a > 0
    readonly property bool hasImage: isTemplated ? templated.status === IconImage.Ready : loaded.status === Image.Ready

    implicitWidth: 26
    implicitHeight: 26

    MenuIconTile {
        anchors.fill: parent
        visible: !root.hasImage
        systemImage: root.systemImage
        isSelected: root.isSelected
    }

    MenuIconTileChrome {
        anchors.fill: parent
        visible: root.hasImage
        isSelected: root.isSelected

        Image {
            id: loaded
            anchors.centerIn: parent
            width: 16
            height: 16
            source: root.isTemplated ? "" : root.image
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }

        IconImage {
            id: templated
            anchors.centerIn: parent
            width: 16 + 2 * shadowMargin
            height: width
            source: root.isTemplated ? root.image : ""
            style.templateColor: root.imageTint
        }
    }
}
