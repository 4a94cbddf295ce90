import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A result row's trailing accessories: the activity ring alone, or the items, the
// symbol (the copy glyph on a selected clipboard row), the text or badge, and the
// green trailing symbol.
Item {
    id: root

    property var accessory: ({})

    readonly property bool showsActivityRing: accessory.showsActivityRing ?? false

    implicitWidth: showsActivityRing ? ring.implicitWidth : row.implicitWidth
    implicitHeight: 22

    // Made only for the rows that show it: a turning ring costs every row that carries one.
    Loader {
        id: ring
        anchors.centerIn: parent
        active: root.showsActivityRing
        sourceComponent: LauncherActivityRingIndicator { size: 14 }
    }

    Row {
        id: row
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.showsActivityRing
        spacing: 7

        Repeater {
            model: root.accessory.items ?? []
            delegate: LauncherAccessoryItemView {
                required property var modelData
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                item: modelData
            }
        }
        ClipboardCopyAccessoryIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.accessory.isCopyGlyph ?? false
            systemImage: root.accessory.symbol ?? ""
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: (root.accessory.symbol ?? "") !== "" && !(root.accessory.isCopyGlyph ?? false)
            name: root.accessory.symbol ?? ""
            color: LauncherPalette.secondary
            pixelSize: 13
        }
        AccessoryBadge {
            anchors.verticalCenter: parent.verticalCenter
            visible: (root.accessory.text ?? "") !== "" && (root.accessory.isBadge ?? false)
            text: root.accessory.text ?? ""
            tint: root.accessory.tint ?? LauncherPalette.secondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: (root.accessory.text ?? "") !== "" && !(root.accessory.isBadge ?? false)
            text: root.accessory.text ?? ""
            textFormat: Text.PlainText
            color: root.accessory.tint ?? LauncherPalette.secondary
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: (root.accessory.trailingSymbol ?? "") !== ""
            name: root.accessory.trailingSymbol ?? ""
            color: LauncherPalette.green
            pixelSize: 15
        }
    }
}
