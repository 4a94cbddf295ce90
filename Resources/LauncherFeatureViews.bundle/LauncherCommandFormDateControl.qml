import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A date's or a date and time's control: the date typed in the user's zone, or picked
// from a calendar; "Choose Date…" takes now and "Clear" empties it.
RowLayout {
    id: root

    required property LauncherCommandFormFieldRow host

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
            text: root.host.rowModel.field.kind === "dateTime" ? "0000-00-00 00:00" : "0000-00-00"
        }
        TextMetrics {
            id: placeholderWidth
            font: dateField.font
            text: root.host.rowModel.datePlaceholder
        }
        implicitHeight: 36
        leftPadding: 12
        rightPadding: 12
        placeholderText: root.host.rowModel.datePlaceholder
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: LauncherPalette.primary
        placeholderTextColor: LauncherPalette.secondary
        background: LauncherCommandFormFieldBackground {
            radius: 9
            hasFocus: dateField.activeFocus
        }
        Component.onCompleted: {
            text = root.host.rowModel.dateText
            root.host.takeFocusInto(this)
        }
        onTextEdited: root.host.rowModel.typeDate(text)
        onActiveFocusChanged: {
            if (!activeFocus) {
                root.host.rowModel.enterDate(text)
                text = root.host.rowModel.dateText
            }
        }
        Connections {
            target: root.host.rowModel
            function onDateTextChanged() {
                if (!dateField.activeFocus)
                    dateField.text = root.host.rowModel.dateText
            }
        }
    }
    LauncherPanelButton {
        objectName: "formChooseDate"
        visible: !root.host.rowModel.hasDate
        text: "Choose Date…"
        onClicked: root.host.rowModel.chooseNow()
    }
    // The calendar the date may be picked from instead.
    Button {
        id: datePicker
        objectName: "formDatePickerButton"
        visible: root.host.rowModel.hasDate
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
                    month: root.host.rowModel.selectedDate.getMonth()
                    year: root.host.rowModel.selectedDate.getFullYear()
                    onClicked: day => root.host.rowModel.chooseDate(day, hour.value, minute.value)
                }
                RowLayout {
                    visible: root.host.rowModel.field.kind === "dateTime"
                    SpinBox {
                        id: hour
                        from: 0
                        to: 23
                        value: root.host.rowModel.selectedDate.getHours()
                        onValueModified: root.host.rowModel.chooseDate(root.host.rowModel.selectedDate, value, minute.value)
                    }
                    SpinBox {
                        id: minute
                        from: 0
                        to: 59
                        value: root.host.rowModel.selectedDate.getMinutes()
                        onValueModified: root.host.rowModel.chooseDate(root.host.rowModel.selectedDate, hour.value, value)
                    }
                }
            }
        }
    }
    LauncherPanelButton {
        objectName: "formClearDate"
        visible: root.host.rowModel.hasDate
        text: "Clear"
        onClicked: root.host.rowModel.clearDate()
    }
    Item { Layout.fillWidth: true }
}
