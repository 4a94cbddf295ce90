import QtQuick
import QtQuick.Controls.Fusion
import Kestrovane.Toolkit

// A text button inside the dark panel (a form's, a document's), drawn as the panel's
// rounded field: brighter while hovered or pressed, ringed while the keyboard is on
// it, its text cut with "…".
Button {
    id: root

    implicitHeight: 32
    leftPadding: 14
    rightPadding: 14
    font.pixelSize: 13
    font.weight: Font.DemiBold

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: root.font
        color: root.enabled ? LauncherPalette.primary : LauncherPalette.tertiary
    }

    background: LauncherCommandFormFieldBackground {
        radius: 9
        borderOpacity: 0.16
        fillOpacity: root.down ? 0.16 : root.hovered ? 0.12 : 0.08
        hasFocus: root.visualFocus
    }
}
