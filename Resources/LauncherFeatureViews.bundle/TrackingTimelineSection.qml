import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The tracking card's timeline: one row per event the filter keeps, or the message for
// a lookup that runs, failed, found nothing or kept nothing. A new state fades in.
Column {
    id: section

    property trackingCardValue card

    readonly property trackingMessageValue message: card.message
    readonly property list<trackingTimelineRowValue> rows: card.rows
    // What a new state changes; the card is published again on every change of the
    // launcher, so the fade follows these rather than each new card.
    readonly property string shownMessage: message.title
    readonly property bool showsMessage: shownMessage !== ""
    readonly property int shownRowCount: showsMessage ? 0 : rows.length
    property bool hasAppeared: false

    // The row with `identity`, or null.
    function rowItem(identity) {
        for (let index = 0; index < rowRepeater.count; ++index) {
            const row = rowRepeater.itemAt(index)
            if (row && row.event.identity === identity) {
                return row
            }
        }
        return null
    }

    function fadeInNewState() {
        if (hasAppeared) {
            fadeIn.restart()
        }
    }

    leftPadding: 18
    rightPadding: 18
    bottomPadding: 16
    spacing: 0

    onShownMessageChanged: fadeInNewState()
    onShownRowCountChanged: fadeInNewState()
    Component.onCompleted: hasAppeared = true

    NumberAnimation {
        id: fadeIn
        target: section
        property: "opacity"
        from: 0
        to: 1
        duration: 160
        easing.type: Easing.InOutQuad
    }

    Row {
        visible: section.showsMessage
        width: section.width - section.leftPadding - section.rightPadding
        topPadding: 5
        bottomPadding: 5
        spacing: 12

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            radius: 13
            color: Qt.rgba(1, 1, 1, 0.08)

            Symbol {
                anchors.fill: parent
                name: section.message.symbol
                pixelSize: 16
                color: TrackingCardStyle.accent
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 26 - parent.spacing
            spacing: 3

            Text {
                width: parent.width
                text: section.message.title
                textFormat: Text.PlainText
                color: LauncherPalette.primary
                font.pixelSize: 14
                font.weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: section.message.detail
                textFormat: Text.PlainText
                color: LauncherPalette.secondary
                font.pixelSize: 12
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    Column {
        width: section.width - section.leftPadding - section.rightPadding

        Repeater {
            id: rowRepeater
            model: section.showsMessage ? [] : section.rows

            TrackingTimelineRow {
                required property trackingTimelineRowValue modelData

                width: parent ? parent.width : 0
                event: modelData
                isFirst: modelData.isFirst
                isLast: modelData.isLast
                accentColor: TrackingCardStyle.accent
            }
        }
    }
}
