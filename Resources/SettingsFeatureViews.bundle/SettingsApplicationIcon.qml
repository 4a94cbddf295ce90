import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// An application's icon (or any file's) from its path at `size` points, loaded at that
// size; a neutral placeholder shows until it arrives, without a path and without an
// icon. A new path drops the load of the previous one.
Item {
    id: root

    property string path
    property real size: 16

    width: size
    height: size

    Image {
        id: image
        anchors.fill: parent
        // The request carries the size: a change of size alone keeps the loaded picture.
        source: SettingsControlValues.applicationIconSource(root.path, Math.round(root.size))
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
            name: "app"
            pixelSize: Math.round(SettingsControlValues.placeholderSymbolSize(root.size))
            color: SettingsTheme.secondaryText
        }
    }
}
