import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// An imported extension's or command's icon, loaded from its image file through the
// icon client. A new path drops the old image at once (its load is cancelled); while
// there is no image, or none can be read, a neutral tile shows.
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
        fillMode: Image.Stretch
        asynchronous: true
        smooth: true
    }

    Rectangle {
        anchors.fill: parent
        visible: image.status !== Image.Ready
        radius: SettingsControlValues.extensionIconCornerRadius(root.size)
        color: Qt.rgba(SettingsTheme.secondaryText.r, SettingsTheme.secondaryText.g, SettingsTheme.secondaryText.b,
                       0.16)

        Symbol {
            anchors.centerIn: parent
            width: root.size
            height: root.size
            name: "puzzlepiece.extension.fill"
            pixelSize: SettingsControlValues.extensionIconSymbolSize(root.size)
            color: SettingsTheme.secondaryText
        }
    }
}
