pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Launcher

// A quote's paragraphs in italics beside a bar.
Item {
    id: quoteView

    property markdownBlockValue quote
    property int appearance: 0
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
