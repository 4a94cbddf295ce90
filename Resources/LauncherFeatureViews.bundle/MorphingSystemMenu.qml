pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The footer's app-menu control. Closed, a glass capsule telling what the launcher is
// busy with (a run's feedback, else the footer's command, else the round menu button);
// open, a 278-wide panel of system actions. Both faces share "system-menu-surface" and
// grow from the bottom-leading corner. Clicks go out as signals; the state comes in.
Item {
    id: root

    property systemMenuValue menu
    // The closed capsule's room; its status title is cut with "…" to stay inside it.
    property real maximumWidth: 100000
    readonly property string glassID: "system-menu-surface"
    readonly property bool isVisible: menu.isVisible
    readonly property string label: menu.label

    // A press on the closed capsule.
    signal pressed()
    signal closeRequested()
    signal rowSelected(string actionID)
    signal rowOpened(string actionID)

    implicitWidth: isVisible ? openFace.width : closedFace.width
    implicitHeight: isVisible ? openFace.height : closedFace.height

    LauncherSpring {
        id: openness
        target: root.isVisible ? 1 : 0
        response: 0.24
        dampingFraction: 0.86
    }

    LauncherSpring {
        id: feedbackChange
        target: root.label === "feedback" ? 1 : 0
        response: 0.24
        dampingFraction: 0.86
    }

    Item {
        id: closedFace
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: root.label === "button" ? 36 : labelRow.implicitWidth + 24
        height: 36
        visible: opacity > 0
        opacity: 1 - openness.value
        scale: 0.84 + 0.16 * (1 - openness.value)
        transformOrigin: Item.BottomLeft
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Kestrovane menu")

        LauncherMenuGlassChrome {
            anchors.fill: parent
            anchors.margins: -chromeMargin
            shape: GlassChromeItem.Capsule
            shadowColor: LauncherVisualTokens.menuButtonShadow
            shadowRadius: 8
            shadowY: 3
        }

        Rectangle {
            // The run's outcome tints the glass.
            anchors.fill: parent
            radius: height / 2
            color: root.menu.glassTint.valid ? root.menu.glassTint : "transparent"
            visible: root.menu.glassTint.valid
            opacity: feedbackChange.value
        }

        SystemMenuButtonImage {
            anchors.centerIn: parent
            visible: root.label === "button"
            size: 36
        }

        Row {
            id: labelRow
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: root.label !== "button"
            spacing: 10

            ExecutionFeedbackIndicator {
                id: feedbackIndicator
                anchors.verticalCenter: parent.verticalCenter
                visible: root.label === "feedback"
                phase: root.menu.feedbackPhase
            }

            FooterContextIcon {
                id: contextIcon
                anchors.verticalCenter: parent.verticalCenter
                visible: root.label === "context"
                icon: root.menu.contextIcon
            }

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    id: statusTitle
                    // The capsule's padding and icon beside the title, and the details after it.
                    readonly property real chromeWidth: labelRow.x + 14 + labelRow.spacing
                                                        + (root.label === "feedback" ? feedbackIndicator.width
                                                                                     : contextIcon.width)
                    readonly property real detailsWidth: details.width > 0 ? details.width + 8 : 0
                    width: Math.min(implicitWidth, LauncherSceneRules.footerStatusTitleWidth(root.maximumWidth,
                                                                                             chromeWidth, detailsWidth))
                    text: root.label === "feedback" ? root.menu.feedbackTitle : root.menu.contextTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: LauncherVisualTokens.footerStatusFont
                    color: root.label === "feedback" ? LauncherPalette.primary : LauncherPalette.secondary
                }

                Row {
                    id: details
                    spacing: 8

                    Repeater {
                        model: root.label === "context" ? root.menu.contextDetails : []

                        Text {
                            required property string modelData
                            text: modelData
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font.family: LauncherVisualTokens.footerStatusFont.family
                            font.pixelSize: LauncherVisualTokens.footerStatusFont.pixelSize
                            color: LauncherPalette.tertiary
                        }
                    }
                }
            }
        }

        HoverHandler {
            id: capsuleHover
        }

        // Taken whole on press, so the row under the capsule never sees the click.
        TapHandler {
            enabled: !root.isVisible
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: root.pressed()
        }

        // Starts at the capsule's leading edge: centred over it, the tip would stick out
        // past the panel's edge.
        PanelToolTip {
            host: closedFace
            shown: capsuleHover.hovered && !root.isVisible
            delay: 0
            text: qsTr("Kestrovane menu")
            popup: "LeadingPanelToolTipPopup.qml"
        }
    }

    Item {
        id: openFace
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 278
        height: menuColumn.implicitHeight + 16
        visible: opacity > 0
        opacity: openness.value
        scale: 0.84 + 0.16 * openness.value
        transformOrigin: Item.BottomLeft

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
                        enabled: root.isVisible
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: root.closeRequested()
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
                        text: root.menu.statusMessage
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
                model: root.menu.rows

                MorphingMenuRow {
                    required property systemMenuRowValue modelData
                    width: menuColumn.width
                    title: modelData.title
                    systemImage: modelData.systemImage
                    shortcutCaps: modelData.shortcutCaps
                    isSelected: modelData.id === root.menu.selectedActionID
                    onSelect: {
                        if (root.isVisible)
                            root.rowSelected(modelData.id)
                    }
                    onActivated: {
                        if (root.isVisible)
                            root.rowOpened(modelData.id)
                    }
                }
            }
        }
    }
}
