import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// An answer that turns one value into another: two panes on one 124-high glass card,
// an arrow between them. A click anywhere calls `open`.
Item {
    id: root

    property pairedResultPaneValue leftPane
    property pairedResultPaneValue rightPane
    property bool isSelected: false

    signal open()

    implicitWidth: 600
    implicitHeight: 124

    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: root.open()
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: LauncherVisualTokens.glassFill

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: LauncherPalette.primary
            opacity: CompactResultCardStyle.glassTintOpacity(root.isSelected, hover.hovered)

            Behavior on opacity {
                NumberAnimation { duration: 120; easing.type: Easing.InOutQuad }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, LauncherResultListStyle.pairedCardBorderOpacity(root.isSelected))
        }
    }

    Row {
        anchors.fill: parent

        PairedResultValueColumn {
            width: (root.width - divider.width) / 2
            height: parent.height
            pane: root.leftPane
        }
        PairedResultDivider {
            id: divider
            width: 72
            height: parent.height
        }
        PairedResultValueColumn {
            width: (root.width - divider.width) / 2
            height: parent.height
            pane: root.rightPane
        }
    }
}
