import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The scrolling column of a settings page: at most `maxWidth` wide with 28 points on
// each side, centred, `topPadding` above and 34 below, 17 points between the items.
ScrollView {
    id: root

    property real maxWidth: 604
    property real pageTopPadding: 60
    default property alias content: column.data

    contentWidth: availableWidth
    contentHeight: column.implicitHeight + pageTopPadding + 34
    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    clip: true

    Column {
        id: column
        x: (root.availableWidth - width) / 2
        y: root.pageTopPadding
        width: SettingsControlValues.pageContentWidth(root.availableWidth, root.maxWidth)
        spacing: 17
    }
}
