import QtQuick
import Kestrovane.Toolkit

// A command's leading icon in its 28-point frame. `icon` (CommandIconProperties) says
// which leaf view draws it and with what; `image` is the command's loaded image (the
// icon images' source of the command), and `remoteImage` the fetched one of a remote icon.
// While the image loads, or when it cannot, the kind of `icon` is drawn; once it is there,
// the kind of `icon.loaded` takes its place, in the same frame.
Item {
    id: root

    property var icon: ({})
    property url image
    property url remoteImage: icon.source ?? ""

    implicitWidth: 28
    implicitHeight: 28

    CommandIconKindView {
        anchors.centerIn: parent
        visible: !withImage.hasImage
        icon: root.icon
        image: root.image
        remoteImage: root.remoteImage
    }

    // Loads the image while hidden and shows once it has drawn it.
    CommandIconKindView {
        id: withImage
        anchors.centerIn: parent
        active: root.icon.loaded !== undefined && root.image.toString() !== ""
        visible: hasImage
        icon: root.icon.loaded ?? ({})
        image: root.image
    }
}
