import QtQuick

// An accessory icon's image, clipped by its mask: none, a circle or a rounded square.
Item {
    id: root

    property alias source: image.source
    property alias status: image.status
    property string mask: "automatic"

    clip: mask !== "automatic"

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: root.mask === "circle" ? width / 2 : root.mask === "roundedRectangle" ? 4 : 0
        color: "transparent"
        clip: true

        Image {
            id: image
            anchors.fill: parent
            asynchronous: true
            smooth: true
            mipmap: true
            fillMode: Image.PreserveAspectCrop
        }
    }
}
