import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A section's title, and its subtitle when it has one, over the section's rows; both
// kept to the header's width, ending in "…" where cut.
Item {
    id: root

    property string title
    property string subtitle
    property real topPadding: 0

    readonly property resultRowLineValue line: LauncherResultListStyle.textLine(
        width - 2 * label.x, Math.ceil(titleMetrics.advanceWidth),
        subtitle === "" ? 0 : Math.ceil(subtitleMetrics.advanceWidth))

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 20 + topPadding
    // For a screen reader: the heading of the rows under it; hidden or emptied for reuse, not read.
    Accessible.role: Accessible.Heading
    Accessible.name: root.title
    Accessible.description: root.subtitle
    Accessible.ignored: !root.visible || root.title.length === 0

    TextMetrics {
        id: titleMetrics
        font: titleText.font
        text: root.title
    }
    TextMetrics {
        id: subtitleMetrics
        font: subtitleText.font
        text: root.subtitle
    }

    Row {
        id: label
        x: 8
        y: root.topPadding + 2
        spacing: 10

        Text {
            id: titleText
            width: root.line.titleWidth
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: LauncherPalette.secondary
            font.pixelSize: 12
        }
        Text {
            id: subtitleText
            width: root.line.subtitleWidth
            visible: width > 0
            text: root.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: LauncherPalette.tertiary
            font.pixelSize: 12
        }
    }
}
