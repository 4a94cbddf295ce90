import QtQuick
import Kestrovane.Launcher
import Kestrovane.Toolkit

// One markdown block: headings and paragraphs drawn here, lists, quotes, code and
// tables by their views, dividers as a rule.
Loader {
    id: blockView

    property markdownBlockValue block
    property int appearance: 0

    sourceComponent: {
        switch (block.kind) {
        case "heading":
            return heading;
        case "list":
            return list;
        case "quote":
            return quote;
        case "code":
            return code;
        case "table":
            return table;
        case "divider":
            return divider;
        default:
            return paragraph;
        }
    }

    // Qt 6.4's Loader cannot create bound components, so these reach this view's id
    // unqualified.
    // qmllint disable unqualified
    Component {
        id: heading

        LauncherMarkdownInlineText {
            content: blockView.block.content
            place: LauncherMarkdownTextDocument.Heading
            headingLevel: blockView.block.level
            appearance: blockView.appearance
        }
    }

    Component {
        id: paragraph

        LauncherMarkdownInlineText {
            content: blockView.block.content
            appearance: blockView.appearance
        }
    }

    Component {
        id: list

        LauncherMarkdownListView {
            list: blockView.block
            appearance: blockView.appearance
        }
    }

    Component {
        id: quote

        LauncherMarkdownQuoteView {
            quote: blockView.block
            appearance: blockView.appearance
        }
    }

    Component {
        id: code

        LauncherMarkdownCodeView {
            code: blockView.block
            appearance: blockView.appearance
        }
    }

    Component {
        id: table

        LauncherMarkdownTableView {
            table: blockView.block
        }
    }

    Component {
        id: divider

        // The divider line under the primary colour at 0.16.
        Item {
            implicitHeight: 1

            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(1, 1, 1, 0.1)
            }
            Rectangle {
                anchors.fill: parent
                color: LauncherPalette.primary
                opacity: 0.16
            }
        }
    }
    // qmllint enable unqualified
}
