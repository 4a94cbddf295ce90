import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The footer's actions capsule: what Return does beside its key cap and, when the
// situation allows, "Actions" with Ctrl K. A click performs the primary action; when
// the palette opens, the capsule gives way to it, both anchored at the bottom-trailing
// corner.
Item {
    id: root

    required property LauncherScenePublication scene
    // The palette's document, loaded by name when it opens and dropped once it has
    // closed, so it takes the focus as it appears.
    property string expandedMenuFile

    readonly property launcherFooterViewValue footer: scene.views.footer
    readonly property bool isVisible: footer.isActionPaletteVisible
    // Offered only while Return has something to do and the system menu is closed.
    readonly property bool showsButton: footer.showsActionsButton
    // The collapsed capsule's width, 0 while it is not offered.
    readonly property real collapsedWidth: showsButton ? button.width : 0
    readonly property real collapsedHeight: showsButton ? button.height : 0

    implicitWidth: isVisible ? palette.width : collapsedWidth
    implicitHeight: isVisible ? palette.height : collapsedHeight

    LauncherSpring {
        id: offered
        target: root.showsButton ? 1 : 0
        response: 0.24
        dampingFraction: 0.86
    }

    LauncherSpring {
        id: openness
        target: root.isVisible ? 1 : 0
        response: 0.24
        dampingFraction: 0.86
    }

    // Without a blurring material the list would show through the palette's glass.
    Rectangle {
        anchors.fill: palette
        visible: palette.item !== null
        opacity: openness.value
        radius: 18
        color: LauncherVisualTokens.menuBacking
    }

    LauncherSceneContentLoader {
        id: palette
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        scene: root.scene
        file: root.isVisible || openness.value > 0.01 ? root.expandedMenuFile : ""
        opacity: openness.value
        scale: 0.86 + 0.14 * openness.value
        transformOrigin: Item.BottomRight
    }

    Item {
        id: button
        objectName: "actionsButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: label.implicitWidth + 28
        height: 38
        visible: openness.value < 0.99 && offered.value > 0.01
        opacity: (1 - openness.value) * offered.value
        scale: 0.86 + 0.14 * (1 - openness.value)
        transformOrigin: Item.BottomRight
        // For a screen reader: the button is what Return does; Ctrl K shows the rest.
        Accessible.role: Accessible.Button
        Accessible.name: root.footer.primaryActionTitle
        Accessible.description: root.footer.showsActionsShortcut ? "Return. Actions: Ctrl K" : "Return"
        Accessible.onPressAction: root.scene.actions.performPrimaryAction()

        LauncherMenuGlassChrome {
            anchors.fill: parent
            anchors.margins: -chromeMargin
            shape: GlassChromeItem.Capsule
            shadowColor: LauncherVisualTokens.menuButtonShadow
            shadowRadius: 8
            shadowY: 3
        }

        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6

            Row {
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.footer.primaryActionTitle
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font: LauncherVisualTokens.footerKeyFont
                    color: LauncherPalette.primary
                }
                ShortcutCaps {
                    anchors.verticalCenter: parent.verticalCenter
                    shortcut: "return"
                }
            }
            Row {
                visible: root.footer.showsActionsShortcut
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Actions"
                    textFormat: Text.PlainText
                    font: LauncherVisualTokens.footerActionsFont
                    color: LauncherPalette.secondary
                }
                ShortcutCaps {
                    anchors.verticalCenter: parent.verticalCenter
                    shortcut: "cmd+k"
                }
            }
        }

        HoverHandler {
            id: hover
        }
        // Taken whole on press, so the row under the capsule never sees the click.
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: root.scene.actions.performPrimaryAction()
        }
        PanelToolTip {
            host: button
            shown: hover.hovered
            text: "Actions"
        }
    }
}
