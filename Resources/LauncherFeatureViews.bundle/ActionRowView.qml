import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One action of the palette: icon tile, title, key caps and, for an action in effect,
// a check mark. Selection outweighs hover, which is only a faint fill; a click calls `open`.
Item {
    id: root

    property string title
    property string systemImage
    property url image
    // Fills the image as a template; transparent keeps the image's own colours.
    property color imageTint: "transparent"
    // The shortcut's key caps; none for no shortcut.
    property var shortcutCaps: []
    property bool isActive: false
    property bool isSelected: false

    readonly property bool isHovered: hover.hovered

    signal open()

    implicitWidth: 300
    implicitHeight: 38
    Accessible.role: Accessible.MenuItem
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        radius: 11
        color: LauncherPalette.primary
        opacity: LauncherResultListStyle.actionRowHighlightOpacity(root.isSelected, root.isHovered)

        Behavior on opacity {
            NumberAnimation { duration: 120; easing.type: Easing.InOutQuad }
        }
    }

    HoverHandler {
        id: hover
    }

    // Taken whole on press, so the list under the palette never sees the click.
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.open()
    }

    ActionIconTile {
        id: tile
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        systemImage: root.systemImage
        image: root.image
        imageTint: root.imageTint
        isSelected: root.isSelected
    }

    Text {
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: LauncherVisualTokens.actionRowFont
        color: LauncherPalette.primary
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        ShortcutCaps {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.shortcutCaps.length > 0
            caps: root.shortcutCaps
        }

        Item {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isActive
            width: 16
            height: 18
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Active")

            Symbol {
                anchors.centerIn: parent
                name: "checkmark"
                pixelSize: 12
                color: LauncherPalette.secondary
            }
        }
    }
}
