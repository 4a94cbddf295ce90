import QtQuick

// An application's own icon, 28 square in every context.
Item {
    id: root

    property url image

    implicitWidth: 28
    implicitHeight: 28

    Image {
        anchors.fill: parent
        source: root.image
        asynchronous: true
        smooth: true
        mipmap: true
    }
}
