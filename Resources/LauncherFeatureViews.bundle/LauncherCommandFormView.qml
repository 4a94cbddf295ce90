pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A command's form inside the launcher panel: a header with the form's title and
// description, then one row per field in a column of at most 600 points centred
// at the top. Each edit calls `setValue` with the field id and the whole value;
// Return in a single-line field calls `submit`. The control of the field named
// by `focusedFieldID` takes the keyboard focus, again whenever `focusRequest` changes;
// a field whose control takes the focus is reported through `fieldFocused` and
// scrolled into view, clear of the `coveredBottom` the footer hides; the fields' popups
// open inside the view, clear of it too. Rows follow their fields by id, so a new
// document or new values never rebuild the row being typed in.
ScrollView {
    id: root

    property var document: ({})
    property var values: ({})
    property string focusedFieldID
    property int focusRequest
    // How much of the view's bottom the footer in front of it hides.
    property real coveredBottom: 0

    signal setValue(string fieldID, string value)
    signal submit()
    signal fieldFocused(string fieldID)

    // No field named: the form lets go of the keyboard, which its scope would keep.
    onFocusedFieldIDChanged: {
        if (focusedFieldID === "" && activeFocus)
            focus = false
    }

    // The controls' own chrome follows the launcher's dark panel.
    palette.window: "#2a2a2a"
    palette.base: "#2a2a2a"
    palette.button: "#3a3a3a"
    palette.buttonText: LauncherPalette.primary
    palette.windowText: LauncherPalette.primary
    palette.text: LauncherPalette.primary
    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn

    LauncherCommandFormModel {
        id: formModel
        document: root.document
        values: root.values
    }

    // Scrolls so that `row` shows whole above the footer, with room for its focus ring.
    function reveal(row) {
        const bar = root.ScrollBar.vertical
        if (root.contentHeight <= 0)
            return
        const top = row.mapToItem(content, 0, 0).y
        const contentY = formModel.contentYRevealing(bar.position * root.contentHeight, root.availableHeight,
                                                     root.contentHeight, root.coveredBottom, top, top + row.height)
        bar.position = contentY / root.contentHeight
    }

    Item {
        id: content
        width: root.availableWidth
        implicitHeight: column.implicitHeight + 96

        ColumnLayout {
            id: column
            x: 24 + Math.max(0, (parent.width - 48 - width) / 2)
            width: Math.min(600, parent.width - 48)
            spacing: 26

            RowLayout {
                Layout.topMargin: 38
                Layout.fillWidth: true
                spacing: 24

                Text {
                    Layout.preferredWidth: 150
                    Layout.alignment: Qt.AlignTop
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: formModel.title
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: LauncherPalette.secondary
                }
                Text {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: formModel.description
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: LauncherPalette.secondary
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 20

                Repeater {
                    model: formModel.rows
                    LauncherCommandFormFieldRow {
                        id: fieldRow

                        Layout.fillWidth: true
                        focusedFieldID: root.focusedFieldID
                        focusRequest: root.focusRequest
                        popupRoom: root
                        popupRoomCoveredBottom: root.coveredBottom
                        onSetValue: edited => root.setValue(fieldRow.field.id, edited)
                        onSubmit: root.submit()
                        onFocusEntered: {
                            root.fieldFocused(fieldRow.field.id)
                            root.reveal(fieldRow)
                        }
                    }
                }
            }
        }
    }
}
