import QtQuick
import QtQuick.Layouts
import Kestrovane.Launcher

// The delegates and components below read this view's own ids, which qmllint
// cannot follow into them.
// qmllint disable unqualified

// A list's items one below the other, each indented by its level behind a marker
// column of fixed width, so markers of every level end the same distance from their text.
Column {
    id: listView

    // markdownBlockProperties of a list.
    property var list: ({})
    property int appearance: 0
    readonly property var style: LauncherCommandDetailValues.markdownStyle(appearance)

    spacing: style.listSpacing

    Repeater {
        model: listView.list.items ?? []

        RowLayout {
            required property var modelData

            width: listView.width
            spacing: listView.style.listSpacing

            Text {
                Layout.leftMargin: modelData.indentationLevel * listView.style.listIndentPerLevel
                Layout.preferredWidth: listView.style.listMarkerColumnWidth
                Layout.alignment: Qt.AlignTop
                horizontalAlignment: Text.AlignRight
                text: modelData.marker
                textFormat: Text.PlainText
                color: listView.style.listMarkerColor
                font.pixelSize: modelData.ordered ? listView.style.listNumber.size : listView.style.listBullet.size
                font.weight: modelData.ordered ? Font.DemiBold : Font.Bold
            }
            LauncherMarkdownInlineText {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                content: modelData.content
                appearance: listView.appearance
            }
        }
    }
}
