pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The camera's footer along the bottom of the panel: the command's title pill on
// the left; on the right the open actions palette, a progress pill while the camera
// is busy, or the action buttons (the primary action, then "Actions" when there are more).
Item {
    id: root

    // The camera publication's state: its phase and actions, the primary one first.
    property launcherCameraStateValue camera
    // The command the camera was opened for; without a title, none.
    property launcherCameraCommandValue command
    // The palette, and whether it is open.
    property actionPaletteValue palette
    property bool paletteVisible: false
    property var paletteFocusController: null

    signal executeAction(string actionID)
    signal openActions()
    signal paletteActionOpened(string actionID)
    signal paletteQueryEdited(string text)

    readonly property cameraFooterTrailingValue trailing: LauncherCameraViewRules.footerTrailing(
        camera.phase, camera.actions.length, paletteVisible)
    readonly property int edgeMargin: 12
    readonly property color labelColor: LauncherPalette.primary

    // The title pill.
    Item {
        id: titlePill
        anchors { left: parent.left; bottom: parent.bottom; margins: root.edgeMargin }
        width: titleRow.implicitWidth + 8 + 13
        height: 38

        LauncherCameraGlassCapsule {
            anchors.fill: parent
            anchors.margins: -chromeMargin
        }

        Row {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            spacing: 8

            CommandIconView {
                visible: root.command.title !== ""
                anchors.verticalCenter: parent.verticalCenter
                icon: root.command.icon
                image: root.command.image
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: LauncherCameraViewRules.footerTitle(root.command.title)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: LauncherPalette.secondary
            }
        }
    }

    // The progress pill.
    Item {
        visible: root.trailing.kind === "progress"
        anchors { right: parent.right; bottom: parent.bottom; margins: root.edgeMargin }
        width: progressRow.implicitWidth + 2 * 14
        height: 38

        LauncherCameraGlassCapsule {
            anchors.fill: parent
            anchors.margins: -chromeMargin
        }

        Row {
            id: progressRow
            anchors.centerIn: parent
            spacing: 9

            LauncherCircularProgressIndicator {
                anchors.verticalCenter: parent.verticalCenter
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.trailing.progressText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.labelColor
            }
        }
    }

    // The action buttons in one glass capsule.
    Item {
        visible: root.trailing.kind === "actionButtons"
        anchors { right: parent.right; bottom: parent.bottom; margins: root.edgeMargin }
        width: buttons.implicitWidth
        height: 38

        LauncherCameraGlassCapsule {
            anchors.fill: parent
            anchors.margins: -chromeMargin
        }

        Row {
            id: buttons
            height: parent.height

            Item {
                id: primary
                readonly property launcherCameraActionValue action: root.camera.primaryAction
                width: primaryRow.implicitWidth + 14 + 12
                height: parent.height
                Accessible.role: Accessible.Button
                Accessible.name: action.title

                Row {
                    id: primaryRow
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: primary.action.title
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: root.labelColor
                    }

                    ShortcutCaps {
                        anchors.verticalCenter: parent.verticalCenter
                        caps: primary.action.shortcutCaps
                    }
                }

                TapHandler {
                    onTapped: root.executeAction(primary.action.id)
                }
            }

            Rectangle {
                visible: root.trailing.showsActionsButton
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 22
                color: Qt.rgba(1, 1, 1, 0.1)
            }

            Item {
                visible: root.trailing.showsActionsButton
                width: actionsRow.implicitWidth + 12 + 14
                height: parent.height
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Actions")

                Row {
                    id: actionsRow
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Actions")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: LauncherPalette.secondary
                    }

                    ShortcutCaps {
                        anchors.verticalCenter: parent.verticalCenter
                        shortcut: "cmd+k"
                    }
                }

                TapHandler {
                    onTapped: root.openActions()
                }
            }
        }
    }

    // The open actions palette, grown out of the buttons' corner.
    ActionPaletteView {
        id: paletteView
        readonly property bool shown: root.trailing.kind === "palette"
        anchors { right: parent.right; bottom: parent.bottom; margins: root.edgeMargin }
        palette: root.palette
        focusController: shown ? root.paletteFocusController : null
        visible: opacity > 0
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.86
        transformOrigin: Item.BottomRight
        onOpen: actionID => root.paletteActionOpened(actionID)
        onQueryEdited: text => root.paletteQueryEdited(text)

        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    }
}
