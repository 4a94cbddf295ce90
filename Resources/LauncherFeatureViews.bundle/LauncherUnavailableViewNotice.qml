import QtQuick
import Kestrovane.Toolkit

// Holds the place of a destination whose view is not built yet, saying so.
Item {
    id: root

    // What cannot be shown, as the sentence names it ("this form").
    property string what

    Text {
        anchors.fill: parent
        anchors.margins: 24
        anchors.bottomMargin: 60
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "This view cannot show " + root.what + " yet. Press Escape to go back."
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: LauncherPalette.secondary
    }
}
