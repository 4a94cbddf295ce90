import QtQuick
import Kestrovane.Settings

// The left-hand text of a settings row: a title and, when given, a subtitle under it.
// A limit of 0 lines means no limit.
Column {
    id: root

    property string title
    property string subtitle
    property bool hasSubtitle: subtitle.length > 0
    property color subtitleColor: SettingsTheme.secondaryText
    property int titleLineLimit: 0
    property int subtitleLineLimit: 0

    spacing: 4

    SettingsText {
        width: root.width
        text: root.title
        font: SettingsTheme.rowTitleFont
        color: SettingsTheme.windowText
        wrapMode: Text.Wrap
        maximumLineCount: root.titleLineLimit > 0 ? root.titleLineLimit : 10000
        elide: Text.ElideRight
    }

    SettingsText {
        width: root.width
        visible: root.hasSubtitle
        text: root.subtitle
        font: SettingsTheme.rowSubtitleFont
        color: root.subtitleColor
        wrapMode: Text.Wrap
        maximumLineCount: root.subtitleLineLimit > 0 ? root.subtitleLineLimit : 10000
        elide: Text.ElideRight
    }
}
