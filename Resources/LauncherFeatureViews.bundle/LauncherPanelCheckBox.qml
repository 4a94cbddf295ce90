import QtQuick
import QtQuick.Controls.Fusion
import Kestrovane.Toolkit

// A checkbox inside the dark panel: a small rounded field that fills with the accent
// colour and shows a white tick when on, ringed while the keyboard is on it.
CheckBox {
    id: root

    spacing: 10

    indicator: LauncherCommandFormFieldBackground {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 18
        implicitHeight: 18
        radius: 5
        borderOpacity: root.checked ? 0 : 0.3
        fillOpacity: root.down ? 0.16 : 0.08
        hasFocus: root.visualFocus

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: root.checked
            color: LauncherPalette.accent
        }

        Symbol {
            anchors.centerIn: parent
            visible: root.checked
            name: "checkmark"
            pixelSize: 12
            color: LauncherPalette.white
        }
    }

    contentItem: Text {
        leftPadding: root.indicator.width + root.spacing
        verticalAlignment: Text.AlignVCenter
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: root.font
        color: LauncherPalette.primary
    }
}
