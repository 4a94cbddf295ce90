import QtQuick
import Kestrovane.Toolkit

// The launcher's mark at the end of the header row, 23 × 23, in the secondary colour;
// the "bolt.fill" symbol when the mark cannot be read.
Item {
    id: root

    implicitWidth: 23
    implicitHeight: 23

    IconImage {
        id: mark
        anchors.fill: parent
        anchors.margins: -shadowMargin
        source: "qrc:/KestrovaneImages.bundle/KestrovaneBrandMark.png"
        style.templateColor: LauncherPalette.secondary
    }

    Symbol {
        anchors.centerIn: parent
        visible: mark.status === IconImage.Error
        name: "bolt.fill"
        pixelSize: 20
        color: LauncherPalette.secondary
    }
}
