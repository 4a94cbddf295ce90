import QtQuick
import Kestrovane.Toolkit

// A command's leading icon in its 28-point frame. `icon` says which leaf view draws it
// and with what (a remote icon's fetched image is its `source`); `image` is the command's
// loaded image (the icon images' source of the command). While the image loads, or
// when it cannot, `icon.withoutImage` is drawn; once it is there, `icon.withImage` takes
// its place, in the same frame.
Item {
    id: root

    property commandIconValue icon
    property url image

    implicitWidth: 28
    implicitHeight: 28

    CommandIconKindView {
        anchors.centerIn: parent
        visible: !withImage.hasImage
        icon: root.icon.withoutImage
        image: root.image
    }

    // Loads the image while hidden and shows once it has drawn it.
    CommandIconKindView {
        id: withImage
        anchors.centerIn: parent
        active: root.icon.withImage.kind !== "" && String(root.image) !== ""
        visible: hasImage
        icon: root.icon.withImage
        image: root.image
    }
}
