pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kestrovane.Launcher

// A list's items one below the other, each indented by its level behind a marker
// column of fixed width, so markers of every level end the same distance from their text.
Column {
    id: listView

    // The block view that loads this one, for its block and appearance.
    required property LauncherMarkdownBlockView host
    readonly property markdownBlockValue list: host.block
    readonly property int appearance: host.appearance
    readonly property markdownStyleValue style: LauncherCommandDetailValues.markdownStyle(appearance)

    spacing: style.listSpacing

    Repeater {
        model: listView.list.items

        RowLayout {
            id: listItem

            required property markdownListItemValue modelData

            width: listView.width
            spacing: listView.style.listSpacing

            Text {
                Layout.leftMargin: listItem.modelData.indentationLevel * listView.style.listIndentPerLevel
                Layout.preferredWidth: listView.style.listMarkerColumnWidth
                Layout.alignment: Qt.AlignTop
                horizontalAlignment: Text.AlignRight
                text: listItem.modelData.marker
                textFormat: Text.PlainText
                color: listView.style.listMarkerColor
                font.pixelSize: listItem.modelData.ordered ? listView.style.listNumber.size : listView.style.listBullet.size
                font.weight: listItem.modelData.ordered ? Font.DemiBold : Font.Bold
            }
            LauncherMarkdownInlineText {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                content: listItem.modelData.content
                appearance: listView.appearance
            }
        }
    }
}
