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
    // The closed capsule's room; its status title is cut with "…" to stay inside it,
    // a failure's reason last.
    property real maximumWidth: 100000
    readonly property string glassID: "system-menu-surface"
    readonly property bool isVisible: menu.isVisible
    readonly property string label: menu.label
    // The closed capsule's height, whichever face shows.
    readonly property real closedHeight: closedFace.height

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

            // Made while a run's feedback shows.
            LauncherDocumentLoader {
                id: feedbackIndicator
                anchors.verticalCenter: parent.verticalCenter
                visible: root.label === "feedback"
                file: root.label === "feedback" ? "ExecutionFeedbackIndicator.qml" : ""
                initialProperties: ({
                                        "phase": Qt.binding(() => root.menu.feedbackPhase)
                                    })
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
                    readonly property real room: LauncherSceneRules.footerStatusTitleWidth(root.maximumWidth,
                                                                                           chromeWidth, detailsWidth)
                    width: Math.min(implicitWidth, room)
                    // A failure's reason stays whole; what failed gives up its end first.
                    text: LauncherSceneRules.footerStatusTitle(root.label === "feedback" ? root.menu.feedbackTitle
                                                                                        : root.menu.contextTitle,
                                                               font, room)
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

    // The open panel, made when the menu opens and dropped once it has closed.
    LauncherDocumentLoader {
        id: openFace
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        file: root.isVisible || openness.value > 0.01 ? "MorphingSystemMenuOpenFace.qml" : ""
        initialProperties: ({
                                "host": root
                            })
        visible: opacity > 0
        opacity: openness.value
        scale: 0.84 + 0.16 * openness.value
        transformOrigin: Item.BottomLeft
    }
}
