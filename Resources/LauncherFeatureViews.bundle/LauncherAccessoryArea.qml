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
        // Most rows show only their text, so the marks before it and the symbol after it
        // are loaded by name for the rows that show them.
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: (root.accessory.isCopyGlyph ?? false) || (root.accessory.symbol ?? "") !== ""
                    || ((root.accessory.text ?? "") !== "" && (root.accessory.isBadge ?? false))
            source: "LauncherAccessoryMarks.qml"
            onLoaded: item.accessory = Qt.binding(() => root.accessory)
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
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: (root.accessory.trailingSymbol ?? "") !== ""
            source: "LauncherAccessoryTrailingSymbol.qml"
            onLoaded: item.name = Qt.binding(() => root.accessory.trailingSymbol ?? "")
        }
    }
}
