import QtQuick
import QtQuick.Controls
import Kestrovane.Toolkit
import Kestrovane.Launcher

// Asks the user to connect an account before a command can run: the provider's icon
// with the application's beside it, the provider's name, why, one button that starts
// the connection and, when the document offers one, a secondary button at the foot.
// With two buttons, the one the keyboard is on (Tab moves it) is ringed. It only
// reports the presses; the launcher decides what they start.
Item {
    id: root

    property commandAuthPanelValue panel
    property bool didRevealKestrovane: false
    property bool isSecondaryFocused: false

    signal submit()
    signal secondary()

    readonly property real sidePadding: 34
    readonly property authVerticalPlacementValue placement: LauncherCommandAuthStyle.verticalPlacement(
        height, content.height, secondaryButton.height)

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        anchors.leftMargin: root.sidePadding
        anchors.rightMargin: root.sidePadding

        Column {
            id: content
            anchors.horizontalCenter: parent.horizontalCenter
            // Centred above the secondary button, kept apart from it.
            y: root.placement.contentY
            width: Math.min(440, parent.width)
            spacing: LauncherCommandAuthStyle.buttonGap

            LauncherCommandAuthIcons {
                anchors.horizontalCenter: parent.horizontalCenter
                iconSource: root.panel.iconSource
                didRevealKestrovane: root.didRevealKestrovane
            }

            Column {
                width: parent.width
                spacing: 7

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.panel.providerName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 29
                    font.weight: Font.DemiBold
                    color: LauncherPalette.primary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.panel.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    color: LauncherPalette.secondary
                }
            }

            Item {
                id: primaryButton
                anchors.horizontalCenter: parent.horizontalCenter
                width: primaryTitle.implicitWidth + 44
                height: 38
                ToolTip.text: root.panel.primaryActionTitle
                ToolTip.visible: primaryHover.hovered
                ToolTip.delay: 600
                Accessible.role: Accessible.Button
                Accessible.name: root.panel.primaryActionTitle

                Rectangle {
                    objectName: "accountPrimaryFocusRing"
                    anchors.fill: parent
                    anchors.margins: -4
                    radius: 13
                    visible: root.panel.hasSecondaryButton && !root.isSecondaryFocused
                    color: "transparent"
                    border.width: 2
                    border.color: Qt.rgba(LauncherPalette.accent.r, LauncherPalette.accent.g,
                                          LauncherPalette.accent.b, 0.8)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 9
                    color: Qt.rgba(1, 1, 1, 0.055)
                    border.width: 1.1
                    border.color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g,
                                          LauncherPalette.primary.b, 0.78)
                }
                Text {
                    id: primaryTitle
                    anchors.centerIn: parent
                    text: root.panel.primaryActionTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: LauncherPalette.primary
                }
                HoverHandler {
                    id: primaryHover
                }
                TapHandler {
                    onTapped: root.submit()
                }
            }
        }
    }

    // The secondary button with the footer's gap below it, or the same gap empty.
    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: secondaryButton.height + root.placement.footerGap

        Row {
            id: secondaryButton
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.panel.hasSecondaryButton
            height: visible ? implicitHeight : 0
            spacing: 4
            ToolTip.text: root.panel.secondaryActionTitle
            ToolTip.visible: secondaryHover.hovered
            ToolTip.delay: 600
            Accessible.role: Accessible.Button
            Accessible.name: root.panel.secondaryActionTitle

            Text {
                visible: root.panel.footerText !== ""
                text: root.panel.footerText
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pixelSize: 14
                color: LauncherPalette.secondary
            }
            Text {
                text: root.panel.secondaryActionTitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pixelSize: 14
                color: LauncherPalette.accent
            }
            HoverHandler {
                id: secondaryHover
            }
            // Both texts form one label: a press on the lead-in counts too.
            TapHandler {
                onTapped: root.secondary()
            }
        }

        Rectangle {
            objectName: "accountSecondaryFocusRing"
            anchors.fill: secondaryButton
            anchors.leftMargin: -8
            anchors.rightMargin: -8
            anchors.topMargin: -4
            anchors.bottomMargin: -4
            radius: 8
            visible: root.isSecondaryFocused
            color: "transparent"
            border.width: 2
            border.color: Qt.rgba(LauncherPalette.accent.r, LauncherPalette.accent.g, LauncherPalette.accent.b, 0.8)
        }
    }
}
