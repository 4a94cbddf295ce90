pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A result row's trailing accessories: the activity ring alone, or the items, the
// symbol (the copy glyph on a selected clipboard row), the text or badge, and the
// green trailing symbol. Where the row is short of room, each text is cut with "…"
// to `textCap`.
Item {
    id: root

    property launcherAccessoryValue accessory
    property real textCap: Infinity

    readonly property bool showsActivityRing: accessory.showsActivityRing
    readonly property bool showsText: accessory.text !== "" && !accessory.isBadge
    // What the row shares its line by: the whole width of each text, and of the rest.
    readonly property list<real> textWidths: measured.texts
    readonly property real fixedWidth: measured.fixed

    implicitWidth: showsActivityRing ? ring.implicitWidth : row.implicitWidth
    implicitHeight: 22

    // Kept as the items come and go and their texts change.
    QtObject {
        id: measured

        property list<real> texts: []
        property real fixed: 0

        function update() {
            if (root.showsActivityRing) {
                texts = []
                fixed = ring.implicitWidth
                return
            }
            const widths = []
            let rest = 0
            let parts = 0
            for (let index = 0; index < items.count; ++index) {
                const item = items.itemAt(index)
                if (item !== null && item.textWidth + item.fixedWidth > 0) {
                    widths.push(item.textWidth)
                    rest += item.fixedWidth
                    ++parts
                }
            }
            if (root.showsText)
                widths.push(Math.ceil(textMetrics.advanceWidth))
            for (const part of [marks, trailing]) {
                if (part.active && part.width > 0) {
                    rest += part.width
                    ++parts
                }
            }
            parts += root.showsText ? 1 : 0
            texts = widths
            fixed = rest + Math.max(parts - 1, 0) * row.spacing
        }
    }

    onShowsActivityRingChanged: measured.update()
    onShowsTextChanged: measured.update()
    Component.onCompleted: measured.update()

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
            id: items
            model: root.accessory.items
            onItemAdded: measured.update()
            onItemRemoved: measured.update()
            delegate: LauncherAccessoryItemView {
                required property launcherAccessoryItemValue modelData
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                item: modelData
                textCap: root.textCap
                onTextWidthChanged: measured.update()
                onFixedWidthChanged: measured.update()
            }
        }
        // Most rows show only their text, so the marks before it and the symbol after it
        // are loaded by name for the rows that show them.
        Loader {
            id: marks
            anchors.verticalCenter: parent.verticalCenter
            active: root.accessory.isCopyGlyph || root.accessory.symbol !== ""
                    || (root.accessory.text !== "" && root.accessory.isBadge)
            source: "LauncherAccessoryMarks.qml"
            onLoaded: item.accessory = Qt.binding(() => root.accessory)
            onWidthChanged: measured.update()
            onActiveChanged: measured.update()
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showsText
            width: Math.min(Math.ceil(textMetrics.advanceWidth), root.textCap)
            text: root.accessory.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.accessory.tint
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        Loader {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            active: root.accessory.trailingSymbol !== ""
            source: "LauncherAccessoryTrailingSymbol.qml"
            onLoaded: item.name = Qt.binding(() => root.accessory.trailingSymbol)
            onWidthChanged: measured.update()
            onActiveChanged: measured.update()
        }
    }

    TextMetrics {
        id: textMetrics
        font: label.font
        text: label.text
        onAdvanceWidthChanged: measured.update()
    }
}
