import QtQuick
import Kestrovane.Settings

// Keeps what the keyboard reaches inside `flickable`'s view: whenever the window's focus
// lands on an item inside `content`, or `reveal` is asked for one, the flickable scrolls
// the least that shows it whole.
QtObject {
    id: root

    property Flickable flickable
    property Item content

    function reveal(item) {
        let ancestor = item
        while (ancestor && ancestor !== root.content)
            ancestor = ancestor.parent
        if (!ancestor || !root.flickable)
            return
        const top = item.mapToItem(root.flickable.contentItem, 0, 0).y
        root.flickable.contentY = SettingsControlValues.revealedContentY(
            root.flickable.contentY, root.flickable.height, root.flickable.contentHeight, top, item.height)
    }

    readonly property Connections focusWatch: Connections {
        target: root.content ? root.content.Window.window : null

        function onActiveFocusItemChanged() {
            root.reveal(root.content.Window.window.activeFocusItem)
        }
    }
}
