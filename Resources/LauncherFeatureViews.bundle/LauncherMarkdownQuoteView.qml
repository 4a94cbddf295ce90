pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Launcher

// A quote's paragraphs in italics beside a bar.
Item {
    id: quoteView

    // The block view that loads this one, for its block and appearance.
    required property LauncherMarkdownBlockView host
    readonly property markdownBlockValue quote: host.block
    readonly property int appearance: host.appearance
    readonly property markdownStyleValue style: LauncherCommandDetailValues.markdownStyle(appearance)

    implicitHeight: paragraphs.implicitHeight + 4

    Rectangle {
        id: bar

        y: 2
        width: 3
        height: paragraphs.implicitHeight
        radius: 1.5
        color: quoteView.style.quoteBarColor
    }
    Column {
        id: paragraphs

        x: bar.width + 11
        y: 2
        width: quoteView.width - x
        spacing: 9

        Repeater {
            model: quoteView.quote.paragraphs

            LauncherMarkdownInlineText {
                required property var modelData

                width: paragraphs.width
                content: modelData
                place: LauncherMarkdownTextDocument.Quote
                appearance: quoteView.appearance
            }
        }
    }
}
