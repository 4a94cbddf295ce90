import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// The instruction card of a guide page: where, what to do and why; the hint only
// while the arrow does not point.
Column {
    id: card

    property string caption
    property string title
    property string body
    property string hint

    spacing: 16

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textFormat: Text.PlainText
        text: card.caption
        color: OnboardingViewRules.pink
        font.pixelSize: 10
        font.bold: true
        font.letterSpacing: 1
    }

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textFormat: Text.PlainText
        width: parent.width
        text: card.title
        color: "white"
        font.pixelSize: 25
        font.bold: true
        font.letterSpacing: -0.7
        wrapMode: Text.WordWrap
    }

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textFormat: Text.PlainText
        width: parent.width
        text: card.body
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 14
        lineHeightMode: Text.FixedHeight
        lineHeight: 20
        wrapMode: Text.WordWrap
    }

    Row {
        width: parent.width
        visible: card.hint !== ""
        spacing: 6

        Symbol {
            name: "macwindow"
            pixelSize: 12
            color: Qt.rgba(1, 1, 1, 0.6)
        }

        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textFormat: Text.PlainText
            width: parent.width - 18
            text: card.hint
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: 12
            wrapMode: Text.WordWrap
        }
    }
}
