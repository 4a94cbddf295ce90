import QtQuick
import Kestrovane.Toolkit

// What the leaf views that draw a command's loaded image share: the icon's properties,
// the image, and whether it has been drawn, which the command icon view waits for
// before it shows the leaf.
Item {
    property commandIconKindValue icon
    property url image
    // Set by each leaf from its image's loading.
    property bool hasImage: false
}
