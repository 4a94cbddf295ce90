import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The application's own round glass icon: its brand mark in the account accent, or the
// bolt symbol when the mark cannot be read.
Item {
    id: root

    property real size: 54

    implicitWidth: size
    implicitHeight: size

    LauncherGlassSurface {
        anchors.fill: parent
        anchors.margins: -chromeMargin
        shape: GlassChromeItem.Capsule
        shadowColor: Qt.rgba(LauncherCommandAuthStyle.accentColor.r, LauncherCommandAuthStyle.accentColor.g,
                             LauncherCommandAuthStyle.accentColor.b, 0.18)
        shadowRadius: 10
        shadowY: 4
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.075)
    }
    Rectangle {
        // The glass's tint.
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(LauncherCommandAuthStyle.accentColor.r, LauncherCommandAuthStyle.accentColor.g,
                       LauncherCommandAuthStyle.accentColor.b, 0.1)
    }

    Image {
        id: mark
        anchors.centerIn: parent
        width: root.size * 0.44
        height: width
        visible: status === Image.Ready
        source: LauncherCommandAuthStyle.brandMarkSource
        sourceSize.width: Math.ceil(width * 2)
        sourceSize.height: Math.ceil(height * 2)
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
    Symbol {
        anchors.centerIn: parent
        visible: mark.status !== Image.Ready
        name: "bolt.fill"
        pixelSize: root.size * 0.3
        color: LauncherCommandAuthStyle.accentColor
    }
}
