import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One field of a command form: its title in the 150-point label column and the
// control of its kind beside it, with the field's error in red under the control.
// Every edit goes out at once through `setValue`; Return in a single-line field
// calls `submit`.
RowLayout {
    id: root

    property var field: ({})
    property string value
    // The field id whose control holds the form's focus; a new request asks it again.
    property string focusedFieldID
    property int focusRequest
    // The chooser the files row opens: something with `open()`, `selectedFiles`
    // and an `accepted` signal. Unless replaced, the desktop's file dialog, made
    // from its own file on the first click so Qt Quick Dialogs load only then.
    property Component fileChooser: null

    signal setValue(string value)
    signal submit()

    readonly property alias rowModel: rowModel
    readonly property bool isTextArea: rowModel.control === "textArea"

    spacing: 24

    LauncherCommandFormFieldRowModel {
        id: rowModel
        field: root.field
        value: root.value
        onValueEdited: edited => root.setValue(edited)
    }

    Text {
        Layout.preferredWidth: 150
        Layout.alignment: root.isTextArea ? Qt.AlignTop : Qt.AlignVCenter
        Layout.topMargin: root.isTextArea ? 9 : 0
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: root.field.title ?? ""
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: LauncherPalette.secondary
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: root.isTextArea ? Qt.AlignTop : Qt.AlignVCenter
        spacing: 5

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
                default: return textControl
                }
            }
        }

        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: rowModel.unusableFileMessage.length > 0 ? rowModel.unusableFileMessage : rowModel.errorLine
            font.pixelSize: 11
            color: LauncherPalette.red
        }
    }


    readonly property bool isFocusTarget: rowModel.bindsFocus && root.focusedFieldID.length > 0
                                          && root.focusedFieldID === root.field.id
    // The loaded text control, which takes the focus while the row is the target.
    property Item focusControl: null

    function takeFocusInto(input) {
        focusControl = input
        if (isFocusTarget)
            input.forceActiveFocus()
    }

    function followFocusTarget() {
        if (!focusControl)
            return
        if (isFocusTarget)
            focusControl.forceActiveFocus()
        else if (focusControl.activeFocus)
            focusControl.focus = false
    }

    onIsFocusTargetChanged: followFocusTarget()
    onFocusRequestChanged: followFocusTarget()

    // Shows the stored value again when the form refused an edit.
    function keepStoredValue(input) {
        if (input.text !== root.value)
            input.text = Qt.binding(() => root.value)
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
            text: root.value
            placeholderText: root.field.placeholder ?? ""
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: LauncherPalette.primary
            placeholderTextColor: LauncherPalette.secondary
            background: LauncherCommandFormFieldBackground {
                radius: 9
                hasFocus: textField.activeFocus
            }
            Component.onCompleted: root.takeFocusInto(this)
            onTextEdited: {
                rowModel.editText(text)
                root.keepStoredValue(this)
            }
            onAccepted: root.submit()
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
            text: root.value
            placeholderText: root.field.placeholder ?? ""
            font.pixelSize: 15
            color: LauncherPalette.primary
            placeholderTextColor: LauncherPalette.secondary
            background: LauncherCommandFormFieldBackground {
                radius: 9
                hasFocus: secureField.activeFocus
            }
            Component.onCompleted: root.takeFocusInto(this)
            onTextEdited: {
                rowModel.editText(text)
                root.keepStoredValue(this)
            }
            onAccepted: root.submit()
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
                    text: root.value
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: LauncherPalette.primary
                    background: null
                    Component.onCompleted: root.takeFocusInto(this)
                    onTextChanged: {
                        if (text === root.value)
                            return
                        rowModel.editText(text)
                        root.keepStoredValue(this)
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
                text: root.field.placeholder ?? ""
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
                hasFocus: dropdown.visualFocus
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
            onClicked: optionsMenu.popup()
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
            onToggled: rowModel.setCheckboxOn(checked)
        }
    }

    Component {
        id: dateControl
        RowLayout {
            LauncherPanelButton {
                objectName: "formChooseDate"
                visible: !rowModel.hasDate
                text: "Choose Date…"
                onClicked: rowModel.chooseNow()
            }
            LauncherPanelButton {
                objectName: "formDatePickerButton"
                visible: rowModel.hasDate
                text: rowModel.field.kind === "dateTime"
                      ? rowModel.selectedDate.toLocaleString(Qt.locale(), Locale.NarrowFormat)
                      : rowModel.selectedDate.toLocaleDateString(Qt.locale(), Locale.NarrowFormat)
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
                hasFocus: tagsField.visualFocus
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
            onClicked: tagsMenu.popup()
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
    // qmllint enable unqualified
}
