import QtQuick

// A text of the settings as drawn and as a screen reader reads it: plain text, read as a
// label, or as a heading where it opens a page or a section; a hidden or empty text is
// not read. Texts a control draws for itself (a button's title) are Text: the control's
// own name says them.
Text {
    property bool isHeading: false

    textFormat: Text.PlainText
    Accessible.role: isHeading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible || text.length === 0
}
