import QtQuick

// A command's loaded image alone, stretched to the square `icon.size`.
Item {
    id: root

    // The command icon's properties ("size").
    property var icon: ({})
    property url image

    implicitWidth: icon.size ?? 28
    implicitHeight: icon.size ?? 28

    Image {
        anchors.fill: parent
        source: root.image
        asynchronous: true
        smooth: true
        mipmap: true
    }
}
