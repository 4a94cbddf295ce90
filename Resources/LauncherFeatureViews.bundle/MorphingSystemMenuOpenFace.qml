pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The system menu open: a 278-wide panel with the launcher's status over its system
// actions. Loaded by name when the menu first opens, so a panel at rest makes none of it.
Item {
    id: root

    required property MorphingSystemMenu host

    implicitWidth: 278
    implicitHeight: menuColumn.implicitHeight + 16

    // Without a blurring material the list would show through the menu's glass.
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: LauncherVisualTokens.menuBacking
    }

    LauncherMenuGlassChrome {
        anchors.fill: parent
        anchors.margins: -chromeMargin
        cornerRadius: 18
        shadowColor: LauncherVisualTokens.menuShadow
        shadowRadius: 12
        shadowY: 5
    }

    Column {
        id: menuColumn
        x: 8
        y: 8
        width: parent.width - 16

        Row {
            leftPadding: 4
            rightPadding: 4
            topPadding: 4
            bottomPadding: 5
            spacing: 12

            MenuIconTile {
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Kestrovane menu")
                anchors.verticalCenter: parent.verticalCenter
                usesCustomMenuButton: true
                systemImage: "line.3.horizontal"

                TapHandler {
                    enabled: root.host.isVisible
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: root.host.closeRequested()
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1

                Text {
                    text: qsTr("Kestrovane")
                    textFormat: Text.PlainText
                    font: LauncherVisualTokens.systemMenuPrimaryFont
                    color: LauncherPalette.primary
                }

                Text {
                    width: menuColumn.width - 8 - 26 - 12 - 6
                    text: root.host.menu.statusMessage
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: LauncherVisualTokens.systemMenuSecondaryFont
                    color: LauncherPalette.secondary
                }
            }
        }

        Item {
            width: parent.width
            height: 4

            SubtleMenuDivider {
                x: 4
                width: parent.width - 8
            }
        }

        Repeater {
            model: root.host.menu.rows

            MorphingMenuRow {
                required property systemMenuRowValue modelData
                width: menuColumn.width
                title: modelData.title
                systemImage: modelData.systemImage
                shortcutCaps: modelData.shortcutCaps
                isSelected: modelData.id === root.host.menu.selectedActionID
                onSelect: {
                    if (root.host.isVisible)
                        root.host.rowSelected(modelData.id)
                }
                onActivated: {
                    if (root.host.isVisible)
                        root.host.rowOpened(modelData.id)
                }
            }
        }
    }
}
