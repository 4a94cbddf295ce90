import QtQuick
import Kestrovane.Settings

// A card's opening row: a title and an explanation, with any control on the right,
// both aligned at the top.
Item {
    id: root

    property string title
    property string subtitle
    default property alias action: actionSlot.data

    width: parent ? parent.width : 400
    implicitHeight: Math.max(label.implicitHeight, actionSlot.childrenRect.height) + 30

    SettingsRowLabel {
        id: label
        x: 16
        y: 15
        width: parent.width - 32 - 16 - actionSlot.childrenRect.width
        title: root.title
        subtitle: root.subtitle
    }

    Item {
        id: actionSlot
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 15
        width: childrenRect.width
        height: childrenRect.height
    }
}
