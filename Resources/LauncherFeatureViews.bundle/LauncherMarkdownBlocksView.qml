pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Launcher

// A markdown text as its blocks, one below the other, in one appearance.
Column {
    id: blocksView

    property string markdown
    // 0 document, 1 assistant, 2 work narrative.
    property int appearance: 0

    spacing: 12

    Repeater {
        model: LauncherMarkdownBlockListModel {
            blocks: LauncherCommandDetailValues.markdownBlocks(blocksView.markdown)
        }

        LauncherMarkdownBlockView {
            required block

            width: blocksView.width
            appearance: blocksView.appearance
        }
    }
}
