pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Launcher

// The palette's scrolling rows, with a divider above each row that starts a group.
// The rows, their dividers and the height come from the palette's properties; the
// list does not animate, and a click on a row calls `open` with its action id. Rows
// report where they are laid out; the scroller decides where the selection scrolls.
ListView {
    id: root

    property list<actionPaletteRowValue> rows
    property string selectedActionID
    // Only once the card's open transition settled does the list follow the selection.
    property bool followsSelection: true

    signal open(string actionID)

    ActionPaletteListScroller {
        id: scroller
        rows: root.rows
        isOpenTransitionSettled: root.followsSelection
        onScrollRequested: contentY => root.contentY = contentY
    }

    onSelectedActionIDChanged: scroller.selectionChanged(selectedActionID)
    onContentYChanged: scroller.recordViewport(contentY, height)
    onHeightChanged: scroller.recordViewport(contentY, height)

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    highlightMoveDuration: 0
    model: rows
    bottomMargin: 5

    delegate: Column {
        id: entry

        required property actionPaletteRowValue modelData
        readonly property real rowTop: y + row.y

        function report() {
            scroller.recordRow(modelData.id, rowTop, row.height)
        }

        onRowTopChanged: report()
        Component.onCompleted: report()
        Component.onDestruction: scroller.forgetRow(modelData.id)

        width: ListView.view.width
        leftPadding: 10
        rightPadding: 10

        Item {
            // As tall as the list's height counts a divider.
            visible: entry.modelData.showsDivider
            width: entry.width - entry.leftPadding - entry.rightPadding
            height: visible ? 10 : 0

            SubtleMenuDivider {
                x: 10
                y: 4
                width: parent.width - 20
            }
        }

        ActionRowView {
            id: row
            width: entry.width - entry.leftPadding - entry.rightPadding
            title: entry.modelData.title
            systemImage: entry.modelData.systemImage
            image: entry.modelData.image
            imageTint: entry.modelData.imageTint
            shortcutCaps: entry.modelData.shortcutCaps
            isActive: entry.modelData.isActive
            isSelected: entry.modelData.id === root.selectedActionID
            onOpen: root.open(entry.modelData.id)
        }
    }
}
