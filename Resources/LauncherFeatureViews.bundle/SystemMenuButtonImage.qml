import QtQuick
import Kestrovane.Toolkit

// The system menu's button artwork at half opacity; the three-line symbol when the
// artwork cannot be read.
Item {
    id: root

    property real size: 26

    implicitWidth: size
    implicitHeight: size

    Image {
        id: artwork
        anchors.fill: parent
        source: "qrc:/LauncherFeatureViews.bundle/SystemMenuButton.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        opacity: 0.5
        visible: status === Image.Ready
    }

    Symbol {
        anchors.centerIn: parent
        visible: artwork.status === Image.Error
        name: "line.3.horizontal"
        pixelSize: Math.round(root.size * 0.82)
        color: LauncherPalette.primary
    }
}
