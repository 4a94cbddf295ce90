import QtQuick
import Kestrovane.Launcher

// A heading's or a paragraph's text.
LauncherMarkdownInlineText {
    required property LauncherMarkdownBlockView host

    content: host.block.content
    place: host.block.kind === "heading" ? LauncherMarkdownTextDocument.Heading : LauncherMarkdownTextDocument.Paragraph
    headingLevel: host.block.level
    appearance: host.appearance
}
