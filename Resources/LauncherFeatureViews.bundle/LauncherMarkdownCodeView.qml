import QtQuick
import Kestrovane.Launcher
import Kestrovane.Toolkit

// A code block on a faint rounded ground, its language above the code; long lines wrap.
Rectangle {
    id: codeView

    // The block view that loads this one, for its block and appearance.
    required property LauncherMarkdownBlockView host
    readonly property markdownBlockValue code: host.block
    readonly property int appearance: host.appearance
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
