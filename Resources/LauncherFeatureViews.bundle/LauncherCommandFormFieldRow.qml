import QtQuick
import QtQuick.Controls.Fusion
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

            Loader {
                id: control
                Layout.fillWidth: true
                sourceComponent: {
                    switch (rowModel.control) {
                    case "secureText": return secureTextControl
                    case "textArea": return textAreaControl
                    case "dropdown": return dropdownControl
                    case "checkbox": return checkboxControl
                    case "date":
                    case "dateTime": return dateControl
                    case "tags": return tagsControl
                    case "files": return filesControl
                    case "description": return descriptionControl
                    case "separator": return separatorControl
                    default: return textControl
                    }
                }
            }

            // The field's hint: its text shows while the pointer or the keyboard is on the field.
            Symbol {
                id: infoMark
                name: "info.circle"
                objectName: "formFieldInfo"
                Layout.alignment: root.isTextArea ? Qt.AlignTop : Qt.AlignVCenter
                Layout.topMargin: root.isTextArea ? 10 : 0
                visible: rowModel.info.length > 0
                pixelSize: 14
                color: root.hasFocusInside || infoHover.hovered ? LauncherPalette.primary : LauncherPalette.secondary

                HoverHandler {
                    id: infoHover
                }
                PanelToolTip {
                    host: infoMark
                    shown: infoMark.visible && (infoHover.hovered || root.hasFocusInside)
                    delay: infoHover.hovered ? 400 : 0
                    text: rowModel.info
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

    // Qt 6.4's Loader cannot create bound components, so these reach `root` unqualified.
    // qmllint disable unqualified
    Component {
        id: textControl
        TextField {
            id: textField
            objectName: "formTextField"
            implicitHeight: 36
            leftPadding: 12
            rightPadding: 12
            // The launcher, not the control, limits how long a value may grow.
            maximumLength: 2147483647
            placeholderText: root.field.placeholder
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: LauncherPalette.primary
            placeholderTextColor: LauncherPalette.secondary
            background: LauncherCommandFormFieldBackground {
                radius: 9
                hasFocus: textField.activeFocus
            }
            Component.onCompleted: {
                text = root.value
                root.takeFocusInto(this)
            }
            onTextEdited: root.editText(this)
            onAccepted: root.submit()
            Connections {
                target: root
                function onValueChanged() { root.showValue(textField) }
            }
        }
    }

    Component {
        id: secureTextControl
        TextField {
            id: secureField
            objectName: "formSecureField"
            implicitHeight: 36
            leftPadding: 12
            rightPadding: 12
            echoMode: TextInput.Password
            // The launcher, not the control, limits how long a value may grow.
            maximumLength: 2147483647
            placeholderText: root.field.placeholder
            font.pixelSize: 15
            color: LauncherPalette.primary
            placeholderTextColor: LauncherPalette.secondary
            background: LauncherCommandFormFieldBackground {
                radius: 9
                hasFocus: secureField.activeFocus
            }
            Component.onCompleted: {
                text = root.value
                root.takeFocusInto(this)
            }
            onTextEdited: root.editText(this)
            onAccepted: root.submit()
            Connections {
                target: root
                function onValueChanged() { root.showValue(secureField) }
            }
        }
    }

    Component {
        id: textAreaControl
        Item {
            implicitHeight: 116
            LauncherCommandFormFieldBackground {
                anchors.fill: parent
                radius: 11
                borderOpacity: 0
                hasFocus: textArea.activeFocus
            }
            ScrollView {
                anchors.fill: parent
                TextArea {
                    id: textArea
                    objectName: "formTextArea"
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 8
                    bottomPadding: 8
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: LauncherPalette.primary
                    background: null
                    Component.onCompleted: {
                        text = root.value
                        root.takeFocusInto(this)
                    }
                    onTextChanged: {
                        if (text !== root.value)
                            root.editText(this)
                    }
                    Connections {
                        target: root
                        function onValueChanged() { root.showValue(textArea) }
                    }
                }
            }
            Text {
                anchors.fill: parent
                leftPadding: 15
                rightPadding: 15
                topPadding: 14
                bottomPadding: 14
                visible: rowModel.showsTextAreaPlaceholder
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                text: root.field.placeholder
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: LauncherPalette.secondary
                opacity: 0.72
            }
        }
    }

    Component {
        id: dropdownControl
        Button {
            id: dropdown
            objectName: "formDropdown"
            implicitHeight: 36
            flat: true
            leftPadding: 12
            rightPadding: 12
            background: LauncherCommandFormFieldBackground {
                radius: 18
                borderOpacity: 0.18
                hasFocus: dropdown.activeFocus
            }
            contentItem: RowLayout {
                spacing: 9
                Symbol {
                    name: rowModel.selectedOption.symbol ?? ""
                    color: LauncherPalette.primary
                    pixelSize: 14
                }
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: rowModel.selectedOption.title ?? ""
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: LauncherPalette.primary
                }
                Symbol {
                    name: "chevron.up.chevron.down"
                    color: LauncherPalette.secondary
                    pixelSize: 13
                }
            }
            Component.onCompleted: root.takeFocusInto(this)
            onClicked: optionsMenu.popup()
            // Closed, the arrows step through the options and a letter jumps to one.
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                    rowModel.stepOption(event.key === Qt.Key_Up ? -1 : 1)
                    event.accepted = true
                } else if (event.text.trim().length > 0 && (event.modifiers & ~Qt.ShiftModifier) === 0) {
                    rowModel.typeOption(event.text)
                    event.accepted = true
                }
            }
            Menu {
                id: optionsMenu
                Repeater {
                    model: rowModel.menuOptions
                    MenuItem {
                        id: optionItem
                        required property var modelData
                        contentItem: RowLayout {
                            spacing: 8
                            Symbol {
                                name: optionItem.modelData.symbol
                                color: LauncherPalette.primary
                                pixelSize: 14
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: optionItem.modelData.title
                                color: LauncherPalette.primary
                            }
                        }
                        onTriggered: rowModel.chooseOption(optionItem.modelData.value)
                    }
                }
            }
        }
    }

    Component {
        id: checkboxControl
        LauncherPanelCheckBox {
            objectName: "formCheckbox"
            checked: rowModel.isCheckboxOn
            text: rowModel.checkboxLabel
            font.pixelSize: 14
            font.weight: Font.DemiBold
            Component.onCompleted: root.takeFocusInto(this)
            onToggled: rowModel.setCheckboxOn(checked)
        }
    }

    Component {
        id: dateControl
        RowLayout {
            spacing: 8
            // Typed in the user's zone; a date that reads whole is kept as it is typed,
            // so Return submits it, and one that does not is named when the field is left.
            TextField {
                id: dateField
                objectName: "formDateField"
                // Always wide enough for a whole date, never cut; as wide as the placeholder
                // that asks for one where the row has room.
                readonly property real chrome: leftPadding + rightPadding + 6
                Layout.fillWidth: true
                Layout.minimumWidth: dateWidth.advanceWidth + chrome
                Layout.maximumWidth: Math.max(dateWidth.advanceWidth, placeholderWidth.advanceWidth) + chrome
                Layout.preferredWidth: Layout.maximumWidth
                TextMetrics {
                    id: dateWidth
                    font: dateField.font
                    text: rowModel.field.kind === "dateTime" ? "0000-00-00 00:00" : "0000-00-00"
                }
                TextMetrics {
                    id: placeholderWidth
                    font: dateField.font
                    text: rowModel.datePlaceholder
                }
                implicitHeight: 36
                leftPadding: 12
                rightPadding: 12
                placeholderText: rowModel.datePlaceholder
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: LauncherPalette.primary
                placeholderTextColor: LauncherPalette.secondary
                background: LauncherCommandFormFieldBackground {
                    radius: 9
                    hasFocus: dateField.activeFocus
                }
                Component.onCompleted: {
                    text = rowModel.dateText
                    root.takeFocusInto(this)
                }
                onTextEdited: rowModel.typeDate(text)
                onActiveFocusChanged: {
                    if (!activeFocus) {
                        rowModel.enterDate(text)
                        text = rowModel.dateText
                    }
                }
                Connections {
                    target: rowModel
                    function onDateTextChanged() {
                        if (!dateField.activeFocus)
                            dateField.text = rowModel.dateText
                    }
                }
            }
            LauncherPanelButton {
                objectName: "formChooseDate"
                visible: !rowModel.hasDate
                text: "Choose Date…"
                onClicked: rowModel.chooseNow()
            }
            // The calendar the date may be picked from instead.
            Button {
                id: datePicker
                objectName: "formDatePickerButton"
                visible: rowModel.hasDate
                implicitWidth: 36
                implicitHeight: 32
                flat: true
                Accessible.name: "Pick a Date"
                contentItem: Symbol {
                    name: "calendar"
                    pixelSize: 15
                    color: LauncherPalette.primary
                }
                background: LauncherCommandFormFieldBackground {
                    radius: 9
                    borderOpacity: 0.16
                    fillOpacity: datePicker.down ? 0.16 : datePicker.hovered ? 0.12 : 0.08
                    hasFocus: datePicker.visualFocus
                }
                onClicked: datePopup.open()
                Popup {
                    id: datePopup
                    y: parent.height
                    padding: 8
                    ColumnLayout {
                        DayOfWeekRow {
                            Layout.fillWidth: true
                        }
                        MonthGrid {
                            id: grid
                            objectName: "formMonthGrid"
                            month: rowModel.selectedDate.getMonth()
                            year: rowModel.selectedDate.getFullYear()
                            onClicked: day => rowModel.chooseDate(day, hour.value, minute.value)
                        }
                        RowLayout {
                            visible: rowModel.field.kind === "dateTime"
                            SpinBox {
                                id: hour
                                from: 0
                                to: 23
                                value: rowModel.selectedDate.getHours()
                                onValueModified: rowModel.chooseDate(rowModel.selectedDate, value, minute.value)
                            }
                            SpinBox {
                                id: minute
                                from: 0
                                to: 59
                                value: rowModel.selectedDate.getMinutes()
                                onValueModified: rowModel.chooseDate(rowModel.selectedDate, hour.value, value)
                            }
                        }
                    }
                }
            }
            LauncherPanelButton {
                objectName: "formClearDate"
                visible: rowModel.hasDate
                text: "Clear"
                onClicked: rowModel.clearDate()
            }
            Item { Layout.fillWidth: true }
        }
    }

    Component {
        id: tagsControl
        Button {
            id: tagsField
            objectName: "formTags"
            flat: true
            implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
            leftPadding: 12
            rightPadding: 12
            topPadding: 7
            bottomPadding: 7
            background: LauncherCommandFormFieldBackground {
                radius: 9
                fillOpacity: tagsField.down ? 0.12 : 0.08
                hasFocus: tagsField.activeFocus
            }
            contentItem: RowLayout {
                spacing: 9
                Symbol {
                    name: "tag"
                    color: LauncherPalette.secondary
                    pixelSize: 13
                }
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: rowModel.tagsSummaryText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: rowModel.selectedTags.length > 0 ? LauncherPalette.primary : LauncherPalette.secondary
                }
                Symbol {
                    name: "chevron.up.chevron.down"
                    color: LauncherPalette.secondary
                    pixelSize: 13
                }
            }
            Component.onCompleted: root.takeFocusInto(this)
            onClicked: tagsMenu.popup()
            // The arrows open the options too, as they do a menu button's.
            Keys.onDownPressed: tagsMenu.popup()
            Menu {
                id: tagsMenu
                Repeater {
                    model: rowModel.menuOptions
                    MenuItem {
                        id: tagItem
                        required property var modelData
                        checkable: true
                        checked: rowModel.selectedTags.includes(tagItem.modelData.value)
                        text: tagItem.modelData.title
                        onTriggered: rowModel.toggleTag(tagItem.modelData.value, tagItem.checked)
                    }
                }
            }
        }
    }

    Component {
        id: filesControl
        RowLayout {
            LauncherPanelButton {
                objectName: "formChooseFiles"
                text: "Choose Files…"
                Component.onCompleted: root.takeFocusInto(this)
                onClicked: {
                    const chooser = (root.fileChooser ?? Qt.createComponent("LauncherCommandFormFileDialog.qml"))
                        .createObject(root)
                    chooser.accepted.connect(() => {
                        rowModel.chooseFiles(chooser.selectedFiles)
                        chooser.destroy()
                    })
                    chooser.rejected.connect(() => chooser.destroy())
                    chooser.open()
                }
            }
            // Narrowed, never pushed out of the field: the names wrap, then end in "…".
            Text {
                Layout.fillWidth: true
                Layout.maximumWidth: Math.min(360, implicitWidth)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: rowModel.fileNamesText
                color: LauncherPalette.primary
            }
            LauncherPanelButton {
                objectName: "formClearFiles"
                visible: rowModel.offersClearFiles
                text: "Clear"
                onClicked: rowModel.clearFiles()
            }
            Item { Layout.fillWidth: true }
        }
    }

    // Text between the fields, wrapped whole: never a field, never cut short.
    Component {
        id: descriptionControl
        Text {
            objectName: "formDescription"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: rowModel.descriptionText
            font.pixelSize: 13
            lineHeight: 1.15
            color: LauncherPalette.primary
        }
    }

    Component {
        id: separatorControl
        Rectangle {
            objectName: "formSeparator"
            implicitHeight: 1
            color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.12)
        }
    }
    // qmllint enable unqualified
}
