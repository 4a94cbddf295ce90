import QtQuick
import Kestrovane.Launcher

// One piece of markdown text, built run by run into the document: read-only,
// selectable and wrapping. Its links open through the launcher's opener.
TextEdit {
    id: inlineText

    // A LauncherMarkdownText from the block's values.
    property var content
    property int place: LauncherMarkdownTextDocument.Paragraph
    // 0 document, 1 assistant, 2 work narrative.
    property int appearance: 0
    property int headingLevel: 1

    readOnly: true
    selectByMouse: true
    persistentSelection: false
    activeFocusOnPress: false
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    onLinkActivated: link => LauncherMarkdownLinks.open(link)

    LauncherMarkdownTextDocument {
        target: inlineText.textDocument
        content: inlineText.content
        place: inlineText.place
        appearance: inlineText.appearance
        headingLevel: inlineText.headingLevel
    }

    HoverHandler {
        cursorShape: inlineText.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
