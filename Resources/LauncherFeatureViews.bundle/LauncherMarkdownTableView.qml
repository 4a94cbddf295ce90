pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Launcher
import Kestrovane.Toolkit

// A table in a rounded frame: tinted header and stripes, separators between columns.
// A table wider than its place scrolls sideways without a scroll bar.
Flickable {
    id: tableView

    // The block view that loads this one, for its block.
    required property LauncherMarkdownBlockView host
    readonly property markdownBlockValue table: host.block
    readonly property real columnWidth: Math.max(112, width / Math.max(1, table.alignments.length))

    implicitHeight: grid.implicitHeight
    contentWidth: Math.max(width, grid.implicitWidth)
    contentHeight: grid.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Rectangle {
        id: frame

        width: Math.max(tableView.width, grid.implicitWidth)
        height: grid.implicitHeight
        radius: 8
        color: "transparent"
        clip: true

        Column {
            id: grid

            Repeater {
                model: tableView.table.rows

                Row {
                    id: tableRow

                    required property markdownTableRowValue modelData
                    // Every cell of a row is as tall as its tallest text.
                    readonly property real rowHeight: {
                        let tallest = 0;
                        for (let index = 0; index < children.length; ++index) {
                            tallest = Math.max(tallest, children[index].naturalHeight ?? 0);
                        }
                        return tallest;
                    }

                    Repeater {
                        model: tableRow.modelData.cells

                        Rectangle {
                            id: cell

                            required property var modelData
                            required property int index

                            readonly property real naturalHeight: cellText.implicitHeight + 16

                            width: tableView.columnWidth
                            height: tableRow.rowHeight
                            color: Qt.alpha(LauncherPalette.primary, tableRow.modelData.backgroundOpacity)

                            LauncherMarkdownInlineText {
                                id: cellText

                                x: 10
                                y: 8
                                width: cell.width - 20
                                horizontalAlignment: tableView.table.alignments[cell.index] === "center" ? TextEdit.AlignHCenter
                                                   : tableView.table.alignments[cell.index] === "trailing" ? TextEdit.AlignRight
                                                   : TextEdit.AlignLeft
                                content: cell.modelData
                                place: tableRow.modelData.isHeader ? LauncherMarkdownTextDocument.TableHeader
                                                                   : LauncherMarkdownTextDocument.TableCell
                            }
                            Rectangle {
                                visible: cell.index < tableView.table.alignments.length - 1
                                anchors.right: parent.right
                                width: 1
                                height: parent.height
                                color: Qt.alpha(LauncherPalette.primary, 0.08)
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        width: frame.width
        height: frame.height
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: Qt.alpha(LauncherPalette.primary, 0.12)
    }
}
