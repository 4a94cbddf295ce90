import QtQuick
import Kestrovane.Settings

// Placed in a calendar page: each time the page is shown the calendars reload for it,
// and the reload is dropped when the page goes.
QtObject {
    id: root

    property CalendarPaneAdapter pane: null
    property bool isShown
    property CalendarPaneAdapter reloadingPane: null
    property int page: 0

    function stop() {
        if (reloadingPane && page > 0)
            reloadingPane.pageDisappeared(page)
        reloadingPane = null
        page = 0
    }

    function update() {
        if (isShown && pane === reloadingPane)
            return
        stop()
        if (isShown && pane) {
            reloadingPane = pane
            page = pane.pageAppeared()
        }
    }

    onPaneChanged: update()
    onIsShownChanged: update()
    Component.onCompleted: update()
    Component.onDestruction: stop()
}
