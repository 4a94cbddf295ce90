import QtQuick
import Kestrovane.Launcher

// One markdown block, drawn by the view of its kind: headings and paragraphs as text,
// lists, quotes, code and tables by their views, dividers as a rule. Each kind's view
// is loaded by name and reads the block and the appearance from this view.
LauncherDocumentLoader {
    id: blockView

    property markdownBlockValue block
    property int appearance: 0

    file: ({
               "list": "LauncherMarkdownListView.qml",
               "quote": "LauncherMarkdownQuoteView.qml",
               "code": "LauncherMarkdownCodeView.qml",
               "table": "LauncherMarkdownTableView.qml",
               "divider": "LauncherMarkdownDividerView.qml"
           })[block.kind] ?? "LauncherMarkdownTextBlockView.qml"
    initialProperties: ({
                            "host": blockView
                        })
}
