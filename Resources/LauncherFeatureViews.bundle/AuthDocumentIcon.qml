import QtQuick
import Kestrovane.Toolkit

// A round glass icon showing an image file once it loads, else a symbol.
Item {
    id: root

    // The image (image://…); empty, or one that does not load, leaves the symbol.
    property url source
    property string systemImage
    property real size: 72

    implicitWidth: size
    implicitHeight: size

    LauncherGlassSurface {
        anchors.fill: parent
        anchors.margins: -chromeMargin
        shape: GlassChromeItem.Capsule
        shadowColor: Qt.rgba(0, 0, 0, 0.22)
        shadowRadius: 12
        shadowY: 5
    }
    Rectangle {
        // The fill and the glass's tint, both of the primary colour.
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.1 + 0.12)
    }

    Image {
        id: image
        anchors.centerIn: parent
        width: root.size * 0.54
        height: width
        visible: status === Image.Ready
        source: root.source
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    Symbol {
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        name: root.systemImage
        pixelSize: root.size * 0.34
        color: LauncherPalette.primary
    }
}
