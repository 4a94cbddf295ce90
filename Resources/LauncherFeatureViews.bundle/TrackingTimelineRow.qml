import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One event of a parcel's timeline: a dot on the line that joins it to the next event,
// beside its date, status, place and description. The newest event's dot takes the accent.
Row {
    id: row

    property trackingTimelineRowValue event
    property bool isFirst: false
    property bool isLast: false
    property color accentColor: TrackingCardStyle.accent

    spacing: 16

    Item {
        width: 14
        height: texts.height

        Rectangle {
            // The line down to the next event's dot.
            visible: !row.isLast
            x: 6.5
            y: 15
            width: 1
            height: parent.height - 15 + 18
            color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.16)
        }
        Rectangle {
            y: 4
            width: 14
            height: 14
            radius: 7
            color: Qt.rgba(0, 0, 0, 0.32)

            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: row.isFirst ? row.accentColor
                                   : Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g,
                                             LauncherPalette.primary.b, 0.26)
            }
        }
    }

    Column {
        id: texts
        width: row.width - 14 - row.spacing
        spacing: 4
        bottomPadding: row.isLast ? 0 : 20

        Text {
            width: parent.width
            text: row.event.date
            textFormat: Text.PlainText
            color: LauncherPalette.secondary
            font.pixelSize: 12
            font.weight: Font.DemiBold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: row.event.title
            textFormat: Text.PlainText
            color: LauncherPalette.primary
            font.pixelSize: 15
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: row.event.location
            textFormat: Text.PlainText
            color: LauncherPalette.secondary
            font.pixelSize: 12
            font.weight: Font.DemiBold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: row.event.description
            textFormat: Text.PlainText
            color: LauncherPalette.secondary
            opacity: 0.88
            font.pixelSize: 12
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
