pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kestrovane.Onboarding

// The shortcut setup's panel content: one page per stage of its model, framed in the
// onboarding's dark rounded backdrop. The background drags the panel; Escape and the
// close button close it; the page's first button has the keyboard, Tab moves on.
// Always dark.
FocusScope {
    id: root

    property shortcutSetupPageValue page
    // Null in a fixture: then nothing acts.
    property ShortcutSetupViewAdapter adapter: null
    // Without a compositor the panel's window is cut to these corners: keep them alike.
    readonly property real cornerRadius: 28
    readonly property color secondary: Qt.rgba(1, 1, 1, 0.6)

    function close() {
        if (root.adapter)
            root.adapter.close()
    }

    width: page.width
    height: page.height
    focus: true
    Keys.onEscapePressed: root.close()

    OnboardingWindowBackground {
        anchors.fill: parent
        cornerRadius: root.cornerRadius
    }

    MouseArea {
        anchors.fill: parent
        onPressed: root.Window.window && root.Window.window.startSystemMove()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            OnboardingBrandMark {
                width: 22
                height: 22
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
            }

            Text {
                textFormat: Text.PlainText
                text: "Kestrovane"
                color: "white"
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }

            Item {
                Layout.fillWidth: true
            }

            OnboardingButton {
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                kind: "symbol"
                symbol: "xmark"
                help: "Close shortcut setup"
                onClicked: root.close()
            }
        }

        ShortcutSetupStepIndicator {
            Layout.fillWidth: true
            steps: root.page.steps
            label: root.page.stepLabel
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ShortcutSetupStageContent {
                anchors.centerIn: parent
                width: parent.width
                page: root.page
            }
        }

        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: root.page.error !== ""
            text: root.page.error
            color: OnboardingViewRules.orange
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }

        Column {
            Layout.fillWidth: true
            visible: root.page.buttons.length > 0
            spacing: 12

            Repeater {
                model: root.page.buttons

                ShortcutSetupButton {
                    required property shortcutSetupButtonValue modelData
                    required property int index
                    // The page's first button has the keyboard: Return takes it.
                    focus: index === 0
                    // The capsule and the box span the panel; words stand centred at their own width.
                    width: kind === "text" || !parent ? implicitWidth : parent.width
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    text: modelData.title
                    style: modelData.style
                    onClicked: if (root.adapter) root.adapter.perform(index)
                }
            }
        }
    }

    // The rim, drawn inside the edge.
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
}
