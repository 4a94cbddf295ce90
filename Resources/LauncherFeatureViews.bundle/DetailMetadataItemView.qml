pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kestrovane.Launcher
import Kestrovane.Toolkit

// One metadata item: its caption above a value drawn by its style, or a divider line.
ColumnLayout {
    id: itemView

    property detailMetadataItemValue item
    readonly property bool isSeparator: item.style === "separator"
    readonly property color valueColor: item.tintColor.valid ? item.tintColor : LauncherPalette.primary

    spacing: 7

    Rectangle {
        visible: itemView.isSeparator
        Layout.fillWidth: true
        implicitHeight: 1
        color: Qt.alpha(LauncherPalette.primary, 0.12)
    }
    Text {
        visible: !itemView.isSeparator && text.length > 0
        Layout.fillWidth: true
        text: itemView.item.title
        textFormat: Text.PlainText
        color: LauncherPalette.secondary
        font.pixelSize: 12
        font.weight: Font.Medium
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
    Item {
        id: tags

        readonly property detailTagArrangementValue arrangement: LauncherCommandDetailValues.tagArrangement(width, tagRepeater.sizes)

        visible: !itemView.isSeparator && itemView.item.style === "tag"
        Layout.fillWidth: true
        implicitHeight: arrangement.height

        Repeater {
            id: tagRepeater

            // The tags' ideal sizes, in order.
            property list<size> sizes

            function measure() {
                const measured = [];
                for (let index = 0; index < count; ++index) {
                    const tag = itemAt(index);
                    measured.push(tag ? Qt.size(tag.implicitWidth, tag.implicitHeight) : Qt.size(0, 0));
                }
                sizes = measured;
            }

            model: itemView.item.style === "tag" ? itemView.item.values : []
            onItemAdded: measure()
            onItemRemoved: measure()

            Rectangle {
                id: tagChip

                required property string modelData
                required property int index
                readonly property point offset: index < tags.arrangement.offsets.length ? tags.arrangement.offsets[index]
                                                                                      : Qt.point(0, 0)

                x: offset.x
                y: offset.y
                implicitWidth: tagText.implicitWidth + 14
                implicitHeight: tagText.implicitHeight + 6
                radius: 6
                color: Qt.alpha(itemView.item.tintColor.valid ? itemView.item.tintColor : LauncherPalette.primary, 0.12)

                TextEdit {
                    id: tagText

                    anchors.centerIn: parent
                    readOnly: true
                    selectByMouse: true
                    text: tagChip.modelData
                    textFormat: TextEdit.PlainText
                    color: itemView.item.tintColor.valid ? itemView.item.tintColor : LauncherPalette.secondary
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
            }
        }
    }
    RowLayout {
        visible: !itemView.isSeparator && itemView.item.style !== "tag"
        Layout.fillWidth: true
        spacing: 7

        DetailMetadataIconView {
            // Beside the value's first line, however many lines the value wraps to.
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            visible: itemView.item.hasIcon && (hasImage || symbolName.length > 0)
            icon: itemView.item.icon
        }
        Rectangle {
            visible: itemView.item.style === "code"
            Layout.fillWidth: true
            implicitHeight: codeText.implicitHeight + 14
            radius: 7
            color: Qt.alpha(LauncherPalette.primary, 0.12)

            TextEdit {
                id: codeText

                x: 9
                y: 7
                width: parent.width - 18
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                text: itemView.item.value
                textFormat: TextEdit.PlainText
                color: itemView.valueColor
                font.family: "monospace"
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
        Text {
            id: link

            visible: itemView.item.style === "link" && itemView.item.linkTarget.length > 0
            Layout.fillWidth: true
            text: itemView.item.value
            textFormat: Text.PlainText
            color: LauncherPalette.accent
            font.pixelSize: 14
            wrapMode: Text.Wrap

            TapHandler {
                onTapped: LauncherMarkdownLinks.open(itemView.item.linkTarget)
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
        TextEdit {
            visible: itemView.item.style === "text" || (itemView.item.style === "link" && !link.visible)
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: itemView.item.value
            textFormat: TextEdit.PlainText
            color: itemView.valueColor
            font.pixelSize: 14
        }
    }
}
