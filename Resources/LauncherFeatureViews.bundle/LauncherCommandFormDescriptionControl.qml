import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// Text between the fields, wrapped whole: never a field, never cut short.
Text {
    required property LauncherCommandFormFieldRow host

    objectName: "formDescription"
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    text: host.value
    font.pixelSize: 13
    lineHeight: 1.15
    color: LauncherPalette.primary
}
