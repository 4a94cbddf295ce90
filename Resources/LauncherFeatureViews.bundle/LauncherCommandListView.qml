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
    Accessible.role: Accessible.List
    Accessible.name: "Results"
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

    // A row handed over from another can change kind (a section header reused for a
    // command, or the reverse), so each kind's view is made the first time the row shows
    // that kind and kept, hidden, while it shows another: a handed-over row never builds
    // its view again. Spacers draw nothing.
    // The delegate's Loader components cannot be bound in Qt 6.4, so the delegate reaches
    // the list and its entry unqualified.
    // qmllint disable unqualified
    delegate: Item {
        id: entry

        required property var model
        readonly property string kind: entry.model.kind
        // Set while pooled, so a reused row shows its new state at once instead of fading to it.
        property bool isPooled: false

        function reportShown() {
            if (entry.kind === "row")
                list.controller.reportRowShown(entry.model.scrollID)
        }

        function makeViewOfKind() {
            switch (entry.kind) {
            case "header":
                headerView.active = true
                break
            case "row":
                rowView.active = true
                break
            case "emptyState":
                emptyStateView.active = true
                break
            }
        }

        ListView.onPooled: isPooled = true
        ListView.onReused: {
            isPooled = false
            reportShown()
        }
        onKindChanged: makeViewOfKind()
        Component.onCompleted: {
            makeViewOfKind()
            reportShown()
        }

        // The list only culls a pooled row; hidden, its spinners stop while it waits.
        visible: !entry.isPooled
        x: list.horizontalPadding
        width: list.width - 2 * list.horizontalPadding
        height: entry.model.height

        Loader {
            id: headerView
            active: false
            visible: entry.kind === "header"
            anchors.fill: parent
            sourceComponent: SectionHeader {
                // Kept empty while hidden, so it lays out no other row's texts.
                title: entry.kind === "header" ? entry.model.title : ""
                subtitle: entry.kind === "header" ? entry.model.subtitle : ""
                topPadding: entry.kind === "header" ? entry.model.headerTopPadding : 0
            }
        }
        Loader {
            id: emptyStateView
            active: false
            visible: entry.kind === "emptyState"
            anchors.fill: parent
            sourceComponent: LauncherCommandListEmptyStateView {
                content: list.controller.emptyState
            }
        }
        Loader {
            id: rowView
            active: false
            visible: entry.kind === "row"
            anchors.fill: parent
            sourceComponent: LauncherCommandRowView {
                row: entry.model
                animatesHighlight: !entry.isPooled
                onOpen: list.controller.open(entry.model.scrollID)
            }
        }
    }
    // qmllint enable unqualified
}
