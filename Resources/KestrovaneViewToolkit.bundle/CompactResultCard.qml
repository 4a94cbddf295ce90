import QtQuick
import Kestrovane.Toolkit

// A short inline answer: a 54-high glass card with a caption over a large value, an
// optional leading symbol, an action symbol or colour swatch at the trailing edge, and
// optionally a copy chip below. A click anywhere calls `open`; the card never takes
// keyboard focus, its selection comes in as `isSelected`.
Item {
    id: root

    property string caption
    property string value
    property string leadingSystemImage
    // The trailing action symbol; ignored when `trailingIsSwatch`.
    property string trailingSystemImage
    property bool trailingIsSwatch: false
    property color swatchColor: "black"
    property string actionTitle
    property bool isSelected: false
    property bool showsActionChip: false
    property bool showsLeadingIcon: false

    readonly property bool isHovered: hover.hovered

    signal open()

    function withOpacity(colour, opacity) {
        return Qt.rgba(colour.r, colour.g, colour.b, colour.a * opacity)
    }

    implicitWidth: 320
    implicitHeight: showsActionChip ? card.height + 7 + chip.height : card.height

    // Clicks and hover count within the rounded shape over card, gap and chip.
    containmentMask: RoundedRectangleMask {
        width: root.width
        height: root.height
        radius: 14
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: root.open()
    }

    Rectangle {
        id: card
        width: parent.width
        height: 54
        radius: 14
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
            border.color: Qt.rgba(1, 1, 1, CompactResultCardStyle.borderOpacity(root.isSelected))
        }

        Row {
            id: content
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: root.showsLeadingIcon ? 10 : 0

            Item {
                visible: root.showsLeadingIcon
                width: 23
                height: parent.height

                Symbol {
                    anchors.centerIn: parent
                    name: root.leadingSystemImage
                    color: root.withOpacity(LauncherPalette.primary, 0.68)
                    pixelSize: 15
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - trailing.width - (root.showsLeadingIcon ? 23 + 2 * content.spacing : 0)
                spacing: 2

                Text {
                    width: parent.width
                    text: root.caption
                    textFormat: Text.PlainText
                    color: LauncherPalette.secondary
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(10.5 * 0.72)
                }
                Text {
                    width: parent.width
                    text: root.value
                    textFormat: Text.PlainText
                    color: LauncherPalette.primary
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(18 * 0.72)
                }
            }

            Item {
                id: trailing
                width: root.trailingIsSwatch ? 28 : 23
                height: parent.height

                Rectangle {
                    visible: !root.trailingIsSwatch
                    anchors.centerIn: parent
                    width: 23
                    height: 23
                    radius: width / 2
                    color: root.withOpacity(LauncherPalette.primary, 0.09)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.1)

                    Symbol {
                        anchors.centerIn: parent
                        name: root.trailingSystemImage
                        color: root.withOpacity(LauncherPalette.primary, 0.72)
                        pixelSize: 10
                    }
                }

                LiquidColorSwatch {
                    visible: root.trailingIsSwatch
                    anchors.centerIn: parent
                    color: root.swatchColor
                    size: 28
                    cornerRadius: 7
                }
            }
        }
    }

    Rectangle {
        id: chip
        visible: root.showsActionChip
        anchors.top: card.bottom
        anchors.topMargin: 7
        anchors.horizontalCenter: parent.horizontalCenter
        width: chipContent.implicitWidth + 2 * 9
        height: 22
        radius: height / 2
        color: root.withOpacity(LauncherPalette.primary, CompactResultCardStyle.chipTintOpacity(root.isSelected))
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, CompactResultCardStyle.chipBorderOpacity(root.isSelected))

        Row {
            id: chipContent
            anchors.centerIn: parent
            spacing: 5

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "doc.on.doc"
                color: root.withOpacity(LauncherPalette.primary, 0.72)
                pixelSize: 9
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.actionTitle
                textFormat: Text.PlainText
                color: root.withOpacity(LauncherPalette.primary, 0.72)
                font.pixelSize: 10
                font.weight: Font.DemiBold
            }
        }
    }
}
