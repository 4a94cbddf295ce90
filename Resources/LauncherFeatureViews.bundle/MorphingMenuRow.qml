import QtQuick
import Kestrovane.Toolkit

// One row of the system menu: icon tile, title and key caps. The pointer entering the
// row selects it; a click runs it.
Item {
    id: root

    property string title
    property string systemImage
    // The shortcut's key caps; none for no shortcut.
    property var shortcutCaps: []
    property bool isSelected: false

    signal select()
    signal activated()

    implicitWidth: 262
    implicitHeight: 38
    Accessible.role: Accessible.MenuItem
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        radius: 11
        color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b,
                       root.isSelected ? 0.12 : 0)
    }

    HoverHandler {
        onHoveredChanged: {
            if (hovered)
                root.select()
        }
    }

    // Taken whole on press, so the list under the menu never sees the click.
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.activated()
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        MenuIconTile {
            anchors.verticalCenter: parent.verticalCenter
            systemImage: root.systemImage
            isSelected: root.isSelected
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 8 - 26 - 12 - caps.width - 12
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: LauncherVisualTokens.systemMenuRowFont
            color: LauncherPalette.primary
        }
    }

    ShortcutCaps {
        id: caps
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        caps: root.shortcutCaps
    }
}
