import QtQuick
import Kestrovane.Toolkit

// An action's icon: its own image on the menu tile once it loads, else its symbol.
Item {
    id: root

    property string systemImage
    // The image's address (image://…); empty for none.
    property url image
    property bool isSelected: false

    implicitWidth: 26
    implicitHeight: 26

    MenuIconTile {
        anchors.fill: parent
        visible: loaded.status !== Image.Ready
        systemImage: root.systemImage
        isSelected: root.isSelected
    }

    MenuIconTileChrome {
        anchors.fill: parent
        visible: loaded.status === Image.Ready
        isSelected: root.isSelected

        Image {
            id: loaded
            anchors.centerIn: parent
            width: 16
            height: 16
            source: root.image
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }
    }
}
