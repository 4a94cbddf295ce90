import QtQuick
import Kestrovane.Launcher

// A local image fitted into a framed, darkened well; nothing while it loads or when it
// cannot be loaded.
Item {
    id: imageView

    property string imagePath
    property real maxHeight: 260

    readonly property bool hasImage: image.status === Image.Ready

    visible: hasImage
    implicitHeight: hasImage ? Math.min(maxHeight, image.fittedHeight) + 20 : 0

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.16)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
    Image {
        id: image

        // The image's height when it fills the width, before the height limit.
        readonly property real fittedHeight: implicitWidth > 0
            ? Math.min(implicitHeight, (imageView.width - 20) * implicitHeight / implicitWidth) : 0

        anchors.fill: parent
        anchors.margins: 10
        asynchronous: true
        cache: false
        smooth: true
        mipmap: true
        fillMode: Image.PreserveAspectFit
        source: LauncherCommandDetailValues.localImageSource(imageView.imagePath)
    }
}
