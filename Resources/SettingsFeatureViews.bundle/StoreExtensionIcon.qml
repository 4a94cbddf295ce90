import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// An installed extension's icon from its image file, or a neutral tile without one.
Item {
    id: root

    property string path
    property real size: 22

    width: size
    height: size

    Image {
        id: image
        anchors.fill: parent
        source: SettingsControlValues.imageFileSource(root.path)
        sourceSize.width: Math.round(root.size * 2)
        sourceSize.height: Math.round(root.size * 2)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }

    Rectangle {
        anchors.fill: parent
        visible: image.status !== Image.Ready
        radius: 0.22 * root.size
        color: Qt.rgba(SettingsTheme.secondaryText.r, SettingsTheme.secondaryText.g, SettingsTheme.secondaryText.b,
                       0.18)

        Symbol {
            anchors.centerIn: parent
            width: root.size
            height: root.size
            name: "shippingbox"
            pixelSize: SettingsControlValues.placeholderSymbolSize(root.size)
            color: SettingsTheme.secondaryText
        }
    }
}
