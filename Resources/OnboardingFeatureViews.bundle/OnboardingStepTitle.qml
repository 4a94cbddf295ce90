import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// The step's two-line title, the second line in the onboarding gradient, and its
// explanation, or in orange why the step moves on without what it asked for; read aloud
// as one element. A step change fades the new title in.
Column {
    id: title

    property int step: 0
    property string note
    readonly property onboardingStepTextValue texts: OnboardingViewRules.stepText(step)
    readonly property string explanation: note.length > 0 ? note : texts.subtitle

    spacing: 13
    Accessible.role: Accessible.StaticText
    Accessible.name: texts.titleFirstLine + " " + texts.titleSecondLine + " " + explanation

    NumberAnimation on opacity {
        id: fade
        running: false
        from: 0
        to: 1
        duration: 420
        easing.type: Easing.OutCubic
    }
    onStepChanged: {
        if (!LauncherViewEnvironment.reducesMotion) {
            fade.restart()
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: -1

        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: title.texts.titleFirstLine
            color: Qt.rgba(1, 1, 1, 0.95)
            font.pixelSize: 48
            font.bold: true
            font.letterSpacing: -2
            Accessible.ignored: true
        }

        OnboardingGradientText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: title.texts.titleSecondLine
            pixelSize: 48
            letterSpacing: -2
            Accessible.ignored: true
        }
    }

    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        width: title.note.length > 0 ? 440 : 390
        height: 40
        text: title.explanation
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        wrapMode: Text.WordWrap
        lineHeightMode: Text.FixedHeight
        lineHeight: 20
        color: title.note.length > 0 ? OnboardingViewRules.orange : Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 14
        Accessible.ignored: true
    }
}
