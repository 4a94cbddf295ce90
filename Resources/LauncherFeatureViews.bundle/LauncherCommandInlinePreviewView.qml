import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrovane.Launcher
import Kestrovane.Toolkit

// A read-only preview of a detail document beside the list: its image and its own
// metadata items as rows of caption and value.
Flickable {
    id: previewView

    property commandDetailDocumentValue document
    readonly property string imagePath: document.imagePath

    contentHeight: previewStack.implicitHeight + 18 + 94
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: previewStack

        x: 20
        y: 18
        width: previewView.width - 20 - 14
        spacing: 10

        ClipboardDetailImageView {
            visible: previewView.imagePath.length > 0 && hasImage
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 8
            imagePath: previewView.imagePath
            maxHeight: 220
        }
        Repeater {
            model: LauncherCommandDetailValues.previewItems(previewView.document)

            Rectangle {
                id: row

                required property detailMetadataItemValue modelData
                required property int index

                Layout.fillWidth: true
                implicitHeight: rowContent.implicitHeight + 16
                radius: 7
                color: index % 2 === 0 ? Qt.alpha(LauncherPalette.primary, 0.035) : "transparent"

                RowLayout {
                    id: rowContent

                    x: 8
                    y: 8
                    width: row.width - 16
                    spacing: 14

                    Text {
                        Layout.preferredWidth: 150
                        Layout.alignment: Qt.AlignTop
                        text: row.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: LauncherPalette.secondary
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: row.modelData.style === "separator" ? 12 : valueText.implicitHeight
                                        + (row.modelData.style === "tag" ? 8 : 0)

                        Rectangle {
                            visible: row.modelData.style === "separator"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: Qt.alpha(LauncherPalette.primary, 0.12)
                        }
                        Rectangle {
                            visible: row.modelData.style === "tag"
                            anchors.right: parent.right
                            width: Math.min(parent.width, valueText.implicitWidth + 16)
                            height: parent.height
                            radius: 7
                            color: Qt.alpha(LauncherPalette.primary, 0.12)
                        }
                        Text {
                            id: valueText

                            visible: row.modelData.style !== "separator"
                            anchors.right: parent.right
                            anchors.rightMargin: row.modelData.style === "tag" ? 8 : 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width - anchors.rightMargin * 2)
                            horizontalAlignment: Text.AlignRight
                            text: row.modelData.value
                            textFormat: Text.PlainText
                            wrapMode: row.modelData.style === "text" || row.modelData.style === "link" ? Text.Wrap
                                                                                                         : Text.NoWrap
                            maximumLineCount: row.modelData.style === "text" || row.modelData.style === "link" ? 2 : 1
                            elide: row.modelData.style === "code" ? Text.ElideMiddle : Text.ElideRight
                            color: row.modelData.style === "link" ? LauncherPalette.blue : LauncherPalette.primary
                            // Qt 6.4's qmllint types Qt.application without the font it has.
                            font.family: row.modelData.style === "code" ? "monospace" : Qt.application.font.family // qmllint disable type
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
}
