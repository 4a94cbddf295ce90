import QtQuick
import Kestrovane.Launcher
import Kestrovane.Toolkit

// A code block on a faint rounded ground, its language above the code; long lines wrap.
Rectangle {
    id: codeView

    property markdownBlockValue code
    property int appearance: 0
    readonly property markdownStyleValue style: LauncherCommandDetailValues.markdownStyle(appearance)

    implicitHeight: content.implicitHeight + 24
    radius: 8
    color: Qt.alpha(LauncherPalette.primary, 0.11)

    Column {
        id: content

        x: 12
        y: 12
        width: codeView.width - 24
        spacing: 7

        Text {
            visible: text.length > 0
            text: codeView.code.languageLabel
            textFormat: Text.PlainText
            color: LauncherPalette.tertiary
            font.family: "monospace"
            font.pixelSize: codeView.style.codeLanguageLabelSize
            font.weight: Font.DemiBold
        }
        LauncherMarkdownInlineText {
            width: content.width
            content: codeView.code.content
            place: LauncherMarkdownTextDocument.Code
            appearance: codeView.appearance
        }
    }
}
