import QtQuick
import QtQuick.Controls
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// The middle of a shortcut setup page: artwork or symbol, the two-line title and the
// page's texts, the progress while checking, or the instruction card while guiding.
Column {
    id: content

    property shortcutSetupPageValue page
    readonly property string kind: page.kind
    readonly property color secondary: Qt.rgba(1, 1, 1, 0.6)

    spacing: kind === "checking" || kind === "unavailable" ? 20 : kind === "ready" ? 12 : 18

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: content.kind === "introduction" || content.kind === "ready"
        width: 240
        height: content.kind === "ready" ? 140 : 120
        source: "qrc:/OnboardingFeatureViews.bundle/onboarding-keyboard.svg"
        sourceSize.width: 240
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.ignored: true
    }

    Symbol {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: content.kind === "permissionRequired" || content.kind === "unavailable"
        name: content.kind === "permissionRequired" ? "cursorarrow.rays" : "keyboard.badge.ellipsis"
        pixelSize: content.kind === "permissionRequired" ? 44 : 48
        color: OnboardingViewRules.pink
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: content.kind === "checking"
        running: visible
        width: 24
        height: 24
        // The style draws in these colours; the page is always dark.
        palette.text: "white"
        palette.dark: "white"
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: content.page.titleFirstLine !== ""
        spacing: 0
        Accessible.role: Accessible.StaticText
        Accessible.name: content.page.titleFirstLine + " " + content.page.titleSecondLine

        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: content.page.titleFirstLine
            color: "white"
            font.pixelSize: 29
            font.bold: true
            font.letterSpacing: -1
            Accessible.ignored: true
        }

        OnboardingGradientText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: content.page.titleSecondLine
            pixelSize: 29
            letterSpacing: -1
            Accessible.ignored: true
        }
    }

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textFormat: Text.PlainText
        width: parent.width
        visible: text !== ""
        text: content.page.lead
        color: "white"
        font.pixelSize: content.kind === "checking" ? 18 : 15
        font.weight: Font.Medium
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textFormat: Text.PlainText
        width: parent.width
        visible: text !== ""
        text: content.page.body
        color: content.secondary
        font.pixelSize: content.kind === "ready" ? 13 : 14
        lineHeightMode: Text.FixedHeight
        lineHeight: font.pixelSize + (content.kind === "ready" ? 7 : 5)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textFormat: Text.PlainText
        width: parent.width
        visible: text !== ""
        text: content.page.note
        color: content.secondary
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    ShortcutSetupInstructionView {
        width: parent.width
        visible: content.kind === "guide"
        caption: content.page.cardCaption
        title: content.page.cardTitle
        body: content.page.cardBody
        hint: content.page.cardHint
    }
}
