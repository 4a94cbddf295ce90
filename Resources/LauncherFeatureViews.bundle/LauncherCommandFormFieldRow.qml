import QtQuick
import QtQuick.Layouts
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One field of a command form: its title in the 150-point label column and the
// control of its kind beside it, with the field's hint after the control and its
// error in red under it; a description draws its text there and a separator a rule.
// Every edit goes out at once through `setValue`; Return in a single-line field
// calls `submit`. A text control keeps what is typed: a value the launcher hands
// back that differs (the command cleared or formatted it) replaces the text, the
// caret staying by the text around it.
RowLayout {
    id: root

    required property formFieldValue field
    required property string value
    // The field id whose control holds the form's focus; a new request asks it again.
    property string focusedFieldID
    property int focusRequest
    // The chooser the files row opens: something with `open()`, `selectedFiles`
    // and an `accepted` signal. Unless replaced, the desktop's file dialog, made
    // from its own file on the first click so Qt Quick Dialogs load only then.
    property Component fileChooser: null
    // What the row's popups may cover, and the height of its bottom that something in
    // front hides. Without a room, the window.
    property Item popupRoom: null
    property real popupRoomCoveredBottom: 0

    signal setValue(string value)
    signal submit()
    // A control of the row took the keyboard focus.
    signal focusEntered()

    readonly property alias rowModel: rowModel
    readonly property bool isTextArea: rowModel.control === "textArea"
    // Rows that may run to several lines hang from their top.
    readonly property bool alignsTop: isTextArea || rowModel.control === "description"
    readonly property bool isSeparator: rowModel.control === "separator"
    readonly property bool hasFocusInside: focusControl !== null && focusControl.activeFocus

    spacing: 24

    LauncherCommandFormFieldRowModel {
        id: rowModel
        field: root.field
        value: root.value
        onValueEdited: edited => root.setValue(edited)
    }

    Text {
        Layout.preferredWidth: 150
        Layout.alignment: root.alignsTop ? Qt.AlignTop : Qt.AlignVCenter
        Layout.topMargin: root.isTextArea ? 9 : 0
        visible: !root.isSeparator
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: root.field.title
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: LauncherPalette.secondary
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: root.alignsTop ? Qt.AlignTop : Qt.AlignVCenter
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            // Each kind of control is loaded by name when a row first shows one, and
            // reads its field and value from this row.
            LauncherDocumentLoader {
                Layout.fillWidth: true
                file: ({
                           "text": "LauncherCommandFormTextControl.qml",
                           "secureText": "LauncherCommandFormTextControl.qml",
                           "textArea": "LauncherCommandFormTextAreaControl.qml",
                           "dropdown": "LauncherCommandFormDropdownControl.qml",
                           "checkbox": "LauncherCommandFormCheckboxControl.qml",
                           "date": "LauncherCommandFormDateControl.qml",
                           "dateTime": "LauncherCommandFormDateControl.qml",
                           "tags": "LauncherCommandFormTagsControl.qml",
                           "files": "LauncherCommandFormFilesControl.qml",
                           "description": "LauncherCommandFormDescriptionControl.qml",
                           "separator": "LauncherCommandFormSeparatorControl.qml"
                       })[rowModel.control] ?? "LauncherCommandFormTextControl.qml"
                initialProperties: ({
                                        "host": root
                                    })
            }

            // The field's hint: its text shows while the pointer or the keyboard is on the field.
            Symbol {
                id: infoMark
                name: "info.circle"
                objectName: "formFieldInfo"
                Layout.alignment: root.isTextArea ? Qt.AlignTop : Qt.AlignVCenter
                Layout.topMargin: root.isTextArea ? 10 : 0
                visible: rowModel.hint.length > 0
                pixelSize: 14
                color: root.hasFocusInside || infoHover.hovered ? LauncherPalette.primary : LauncherPalette.secondary

                HoverHandler {
                    id: infoHover
                }
                PanelToolTip {
                    host: infoMark
                    shown: infoMark.visible && (infoHover.hovered || root.hasFocusInside)
                    delay: infoHover.hovered ? 400 : 0
                    text: rowModel.hint
                    popup: "TrailingPanelToolTipPopup.qml"
                }
            }
        }

        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: rowModel.refusedInputMessage.length > 0 ? rowModel.refusedInputMessage : rowModel.errorLine
            font.pixelSize: 11
            color: LauncherPalette.red
        }
    }

    readonly property bool isFocusTarget: rowModel.bindsFocus && root.focusedFieldID.length > 0
                                          && root.focusedFieldID === root.field.id
    // The loaded control that takes the focus while the row is the target.
    property Item focusControl: null

    function takeFocusInto(input) {
        focusControl = input
        if (isFocusTarget)
            input.forceActiveFocus(Qt.TabFocusReason)
    }

    function followFocusTarget() {
        if (!focusControl)
            return
        if (isFocusTarget)
            focusControl.forceActiveFocus(Qt.TabFocusReason)
        else if (focusControl.activeFocus)
            focusControl.focus = false
    }

    onIsFocusTargetChanged: followFocusTarget()
    onFocusRequestChanged: followFocusTarget()
    onHasFocusInsideChanged: {
        if (hasFocusInside)
            focusEntered()
    }

    // The room of the row's popups in `item`'s coordinates.
    function popupRoomIn(item) {
        const room = popupRoom ?? Window.contentItem
        const covered = popupRoom ? popupRoomCoveredBottom : 0
        return room.mapToItem(item, 0, 0, room.width, Math.max(0, room.height - covered))
    }

    // Reports what was typed; a text the launcher refuses (too long) gives way to
    // the value it keeps.
    function editText(input) {
        if (!rowModel.editText(input.text))
            showValue(input)
    }

    // The launcher's value in the control, when it is not what the control shows.
    function showValue(input) {
        if (input.text === root.value)
            return
        const caret = rowModel.caretAfterReplacement(input.text, input.cursorPosition, root.value)
        input.text = root.value
        input.cursorPosition = caret
    }
}
