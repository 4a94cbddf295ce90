import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A translation as one glass card of two panes, the source text and its translation,
// each over its language, with an arrow between them. A click anywhere calls `open`;
// the card never takes keyboard focus.
Item {
    id: root

    property translationResultCardValue card
    property bool isSelected: false

    readonly property bool isHovered: hover.hovered

    signal open()

    // One pane: its value over a language badge, with the loading dots before a value
    // still on its way.
    component ValueColumn: Column {
        id: column

        property pairedResultPaneValue pane
        readonly property bool isLoading: pane.isLoading

        spacing: 18

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: column.isLoading ? 8 : 0

            Behavior on spacing {
                NumberAnimation { duration: 160; easing.type: Easing.InOutQuad }
            }

            RodoroVuziLoadingDots {
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                width: column.isLoading ? 18 : 0
                opacity: column.isLoading ? 1 : 0
                visible: width > 0

                Behavior on width {
                    NumberAnimation { duration: 160; easing.type: Easing.InOutQuad }
                }
                Behavior on opacity {
                    NumberAnimation { duration: 160; easing.type: Easing.InOutQuad }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, column.width - (column.isLoading ? 26 : 0))
                height: Math.min(implicitHeight, 52)
                text: column.pane.value
                textFormat: Text.PlainText
                color: column.pane.isError ? LauncherPalette.secondary : LauncherPalette.primary
                font.pixelSize: 20
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                fontSizeMode: Text.Fit
                minimumPixelSize: Math.floor(20 * 0.72)

                Behavior on color {
                    ColorAnimation { duration: 160; easing.type: Easing.InOutQuad }
                }
            }
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(badge.implicitWidth + 2 * 9, column.width)
            height: 20
            radius: 7
            color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.1)

            Text {
                id: badge
                anchors.fill: parent
                anchors.leftMargin: 9
                anchors.rightMargin: 9
                text: column.pane.badge
                textFormat: Text.PlainText
                color: LauncherPalette.primary
                opacity: 0.88
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(12 * 0.75)
            }
        }
    }

    implicitWidth: 560
    implicitHeight: 124

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: root.open()
    }

    Rectangle {
        id: glass
        anchors.fill: parent
        radius: 10
        color: LauncherVisualTokens.glassFill

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: LauncherPalette.primary
            opacity: CompactResultCardStyle.glassTintOpacity(root.isSelected, root.isHovered)

            Behavior on opacity {
                NumberAnimation { duration: 120; easing.type: Easing.InOutQuad }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, root.isSelected ? 0.14 : 0.04)
        }
    }

    ValueColumn {
        anchors.verticalCenter: parent.verticalCenter
        x: 20
        width: (root.width - divider.width) / 2 - 2 * 20
        pane: root.card.left
    }

    Column {
        id: divider
        anchors.horizontalCenter: parent.horizontalCenter
        width: 72
        height: parent.height
        spacing: 11

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 1
            height: (divider.height - arrow.height) / 2 - divider.spacing
            color: LauncherPalette.primary
            opacity: 0.12
        }
        Item {
            id: arrow
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22
            height: 18

            Symbol {
                anchors.centerIn: parent
                name: "arrow.right"
                color: LauncherPalette.primary
                pixelSize: 15
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 1
            height: (divider.height - arrow.height) / 2 - divider.spacing
            color: LauncherPalette.primary
            opacity: 0.12
        }
    }

    ValueColumn {
        anchors.verticalCenter: parent.verticalCenter
        x: divider.x + divider.width + 20
        width: (root.width - divider.width) / 2 - 2 * 20
        pane: root.card.right
    }
}
