import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The scrolling column of a settings page: at most `maxWidth` wide with 28 points on
// each side, centred, `topPadding` above and 34 below, 17 points between the items. A
// control the keyboard reaches scrolls into view.
ScrollView {
    id: root

    property real maxWidth: 604
    property real pageTopPadding: 60
    default property alias content: column.data

    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    clip: true

    Flickable {
        id: page
        objectName: "settingsPage"
        contentWidth: root.availableWidth
        contentHeight: column.implicitHeight + root.pageTopPadding + 34
        boundsBehavior: Flickable.StopAtBounds

        SettingsScrollReveal {
            flickable: page
            content: column
        }

        Column {
            id: column
            x: (root.availableWidth - width) / 2
            y: root.pageTopPadding
            width: SettingsControlValues.pageContentWidth(root.availableWidth, root.maxWidth)
            spacing: 17
        }
    }
}
