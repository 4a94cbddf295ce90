import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The generic result row: icon, title and subtitle on one line, then the accessories.
// Clicks call `open`; a command whose icon shows progress cannot be clicked.
Item {
    id: root

    property string title
    property string subtitle
    property bool isSelected: false
    property bool isDisabled: false
    property bool isClipboard: false
    property commandIconValue icon
    property url iconImage
    property launcherAccessoryValue accessory
    property bool animatesHighlight: true

    signal open()

    implicitWidth: 600
    implicitHeight: 48

    // For assistive technologies: the row, its title and subtitle, and whether it is the
    // one selected. A row the list keeps hidden for reuse is not read.
    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.description: root.subtitle
    Accessible.selected: root.isSelected
    Accessible.ignored: !root.visible

    LauncherSelectableRowChrome {
        anchors.fill: parent
        isSelected: root.isSelected
        isHovered: hover.hovered
        animates: root.animatesHighlight
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        enabled: !root.isDisabled
        onTapped: root.open()
    }

    CommandIconView {
        id: iconView
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        icon: root.icon
        image: root.iconImage
    }

    // The texts' whole widths, measured apart from the texts drawn, which a row handed
    // over from another does not measure again while it hides them.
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

    // Title and subtitle share the line between the icon and the accessories; the
    // accessories' texts give way first, and what does not fit ends in "…".
    readonly property resultRowLineValue line: LauncherResultListStyle.rowLine(
        width - texts.x - accessories.anchors.rightMargin, Math.ceil(titleMetrics.advanceWidth),
        root.subtitle === "" ? 0 : Math.ceil(subtitleMetrics.advanceWidth), accessories.fixedWidth,
        accessories.textWidths)

    Row {
        id: texts
        anchors.left: iconView.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Text {
            id: titleText
            anchors.verticalCenter: parent.verticalCenter
            width: root.line.titleWidth
            text: root.title
            textFormat: Text.PlainText
            color: LauncherPalette.primary
            font.pixelSize: 15
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            id: subtitleText
            anchors.verticalCenter: parent.verticalCenter
            width: root.line.subtitleWidth
            visible: width > 0
            text: root.subtitle
            textFormat: Text.PlainText
            color: LauncherPalette.secondary
            font.pixelSize: 13
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    LauncherAccessoryArea {
        id: accessories
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        accessory: root.accessory
        textCap: root.line.accessoryTextCap
    }
}
