pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit

// The palette's scrolling rows, with a divider above each row that starts a group.
// The rows, their dividers and the height come from the palette's properties; the
// list does not animate, and a click on a row calls `open` with its action id.
ListView {
    id: root

    // Each row: "id", "title", "systemImage", "image", "shortcutCaps", "isActive", "showsDivider".
    property var rows: []
    property string selectedActionID
    // Only once the card's open transition settled does the list follow the selection.
    property bool followsSelection: true

    signal open(string actionID)

    // The first row goes to the top; another row partly out of view to the nearer edge.
    function scrollToSelection() {
        if (!followsSelection)
            return
        const index = rows.findIndex(row => row.id === selectedActionID)
        if (index >= 0)
            positionViewAtIndex(index, index === 0 ? ListView.Beginning : ListView.Contain)
    }

    onSelectedActionIDChanged: scrollToSelection()

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    highlightMoveDuration: 0
    model: rows
    bottomMargin: 5

    delegate: Column {
        id: entry

        required property var modelData

        width: ListView.view.width
        leftPadding: 10
        rightPadding: 10

        Item {
            visible: entry.modelData.showsDivider
            width: entry.width - entry.leftPadding - entry.rightPadding
            height: visible ? 9 : 0

            SubtleMenuDivider {
                x: 10
                y: 4
                width: parent.width - 20
            }
        }

        ActionRowView {
            width: entry.width - entry.leftPadding - entry.rightPadding
            title: entry.modelData.title
            systemImage: entry.modelData.systemImage
            image: entry.modelData.image ?? ""
            shortcutCaps: entry.modelData.shortcutCaps ?? []
            isActive: entry.modelData.isActive ?? false
            isSelected: entry.modelData.id === root.selectedActionID
            onOpen: root.open(entry.modelData.id)
        }
    }
}
