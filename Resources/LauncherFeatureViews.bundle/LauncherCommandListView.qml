import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The result list: one lazy ListView over the controller's flattened rows (top spacer,
// section headers, rows, or the empty list's placeholder). Its scroll position is set
// only by the controller's requests; it reports its frame and position back.
ListView {
    id: list

    required property LauncherCommandListController controller
    // Where the list and the footer measure their frames: the result surface.
    property Item coordinateSpace

    readonly property real horizontalPadding: 12

    model: controller.model
    spacing: 2
    // Only the rows on screen are made: each kept row costs about 100 KB, and a row
    // scrolled into view reuses one that left it.
    cacheBuffer: 0
    // Rows leaving the screen are kept and handed to the rows coming on it.
    reuseItems: true
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // Qt 6.4's ListView creates its footer unbound, so it reaches `list` unqualified.
    footer: Item {
        height: list.controller.bottomPadding // qmllint disable unqualified
    }
    // Rows never animate in, out or around.
    add: null
    remove: null
    displaced: null
    move: null

    // Read once the list has laid out its rows for the new position. Qt 6.4's qmllint
    // cannot tell that Qt.callLater is a method.
    onContentYChanged: Qt.callLater(list.reportScrollPosition) // qmllint disable type
    onWidthChanged: reportViewport()
    onHeightChanged: reportViewport()
    onCoordinateSpaceChanged: reportViewport()
    Component.onCompleted: reportViewport()

    function reportScrollPosition() {
        // The row at the viewport's top, or the one after the gap the top falls in.
        const x = list.width / 2
        let index = list.indexAt(x, list.contentY)
        if (index < 0)
            index = list.indexAt(x, list.contentY + list.spacing)
        const row = index < 0 ? null : list.itemAtIndex(index)
        if (row !== null)
            list.controller.reportScrollPosition(index, row.y - list.contentY)
    }

    function reportViewport() {
        const frame = LauncherSceneRules.layoutFrame(list, list.coordinateSpace)
        controller.reportViewport(frame.x, frame.y, frame.width, frame.height)
    }

    NumberAnimation {
        id: timelineScroll
        target: list
        property: "contentY"
        duration: 160
        easing.type: Easing.InOutQuad
    }

    Connections {
        target: list.controller
        function onScrollRequested(index, offset, animated) {
            timelineScroll.stop()
            const from = list.contentY
            list.positionViewAtIndex(index, ListView.Beginning)
            const row = list.itemAtIndex(index)
            if (!row)
                return
            const y = row.y - offset
            if (animated) {
                list.contentY = from
                timelineScroll.from = from
                timelineScroll.to = y
                timelineScroll.start()
            } else {
                list.contentY = y
            }
        }
    }

    // The delegate's Loader components cannot be bound in Qt 6.4, so the delegate reaches
    // the list and its entry unqualified.
    // qmllint disable unqualified
    delegate: Loader {
        id: entry

        required property var model
        // Set while pooled, so a reused row shows its new state at once instead of fading to it.
        property bool isPooled: false

        function reportShown() {
            if (entry.model.kind === "row")
                list.controller.reportRowShown(entry.model.scrollID)
        }

        ListView.onPooled: isPooled = true
        ListView.onReused: {
            isPooled = false
            reportShown()
        }
        Component.onCompleted: reportShown()

        // The list only culls a pooled row; hidden, its spinners stop while it waits.
        visible: !entry.isPooled
        x: list.horizontalPadding
        width: list.width - 2 * list.horizontalPadding
        height: entry.model.height
        sourceComponent: {
            switch (entry.model.kind) {
            case "header": return header
            case "row": return row
            case "emptyState": return emptyState
            default: return spacer
            }
        }

        Component {
            id: spacer
            Item {}
        }
        Component {
            id: header
            SectionHeader {
                title: entry.model.title
                subtitle: entry.model.subtitle
                topPadding: entry.model.headerTopPadding
            }
        }
        Component {
            id: emptyState
            LauncherCommandListEmptyStateView { content: list.controller.emptyState }
        }
        Component {
            id: row
            LauncherCommandRowView {
                row: entry.model
                animatesHighlight: !entry.isPooled
                onOpen: list.controller.open(entry.model.scrollID)
            }
        }
    }
    // qmllint enable unqualified
}
