import QtQuick

// The ring around a control the keyboard is on: a line just outside the control's own
// rounded shape (its parent), drawn only while `shown`.
Rectangle {
    property bool shown
    property real controlRadius: 6
    readonly property real gap: 2

    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: controlRadius + gap + border.width
    color: "transparent"
    border.width: 2
    visible: shown
}
