import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// The Calendar page: whether events show, the calendars that feed them, how they
// show, the applications that open them, and calendar access. While the events are
// off or the calendars cannot be read, the calendar list and the display options
// rest. Shows the Enabled Calendars page while the window's route says so.
Item {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property CalendarPaneAdapter pane: null
    property bool isShowingEnabledCalendars: pane ? pane.isShowingEnabledCalendars : false
    property bool isEnabled: pane ? pane.isEnabled : true
    property bool showAllDayEvents: pane ? pane.showAllDayEvents : true
    property string visibilityWindow: pane ? pane.visibilityWindow : "10"
    property list<settingsDropdownOption> visibilityOptions: pane ? pane.visibilityOptions : []
    property string defaultCalendarApp: pane ? pane.defaultCalendarApp : ""
    property string meetingBrowser: pane ? pane.meetingBrowser : ""
    property list<settingsApplicationOption> calendarApplications: pane ? pane.calendarApplications : []
    property list<settingsApplicationOption> browserApplications: pane ? pane.browserApplications : []
    property bool isLoading: pane ? pane.isLoading : false
    property bool isInactive: pane ? pane.isInactive : false
    property string accessMessage: pane ? pane.accessMessage : ""
    property string calendarSettingsFailure: pane ? pane.calendarSettingsFailure : ""
    property string accessControl: pane ? pane.accessControl : "unavailableText"
    property list<settingsCalendarGroup> calendarGroups: pane ? pane.calendarGroups : []
    property bool hasCalendars: pane ? pane.hasCalendars : false
    property string readProblems: pane ? pane.readProblems : ""

    readonly property color connectedGreen: Qt.rgba(0.2, 0.66, 0.33, 1)

    implicitWidth: 654
    implicitHeight: 700

    EnabledCalendarsPane {
        anchors.fill: parent
        visible: root.isShowingEnabledCalendars
        calendarGroups: root.calendarGroups
        hasCalendars: root.hasCalendars
        isLoadingCalendars: root.isLoading
        onCalendarToggled: (id, isOn) => { if (root.pane) root.pane.setCalendarEnabled(id, isOn) }

        CalendarPageReload {
            pane: root.pane
            isShown: root.isShowingEnabledCalendars
        }
    }

    SettingsPaneScroll {
        anchors.fill: parent
        visible: !root.isShowingEnabledCalendars

        CalendarPageReload {
            pane: root.pane
            isShown: !root.isShowingEnabledCalendars
        }

        SettingsPageHeader {
            paneName: "calendar"
            title: "Calendar"
            subtitle: "Check your schedule and join conference calls."
            systemImage: "calendar"
        }

        SettingsCard {
            width: parent.width

            SettingsToggleRow {
                title: "Show Calendar Events"
                subtitle: "Display today's upcoming events in the launcher."
                isOn: root.isEnabled
                onToggled: isOn => { if (root.pane) root.pane.setEnabled(isOn) }
            }
        }

        SettingsCard {
            width: parent.width
            enabled: !root.isInactive
            opacity: root.isInactive ? 0.55 : 1

            AbstractButton {
                id: enabledCalendarsRow
                width: parent.width
                implicitHeight: 52
                Accessible.name: "Enabled Calendars"
                onClicked: if (root.pane) root.pane.showEnabledCalendars()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                background: Rectangle {
                    radius: 14
                    color: enabledCalendarsRow.hovered ? SettingsTheme.selectionFill : "transparent"

                    FocusRing {
                        shown: enabledCalendarsRow.visualFocus
                        anchors.margins: 2
                        controlRadius: 8
                        border.color: SettingsTheme.focusRing
                    }
                }

                contentItem: Item {
                    Text {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Enabled Calendars"
                        font: SettingsTheme.rowTitleFont
                        color: SettingsTheme.windowText
                        textFormat: Text.PlainText
                    }

                    Row {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8

                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.isLoading
                            running: root.isLoading
                            implicitWidth: 16
                            implicitHeight: 16
                        }

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 13
                            height: 13
                            name: "chevron.right"
                            pixelSize: 13
                            color: SettingsTheme.secondaryText
                        }
                    }
                }
            }

            SettingsCardDivider {
                visible: unreadableFilesRow.visible
            }

            SettingsLabeledControlRow {
                id: unreadableFilesRow
                objectName: "unreadableCalendarFiles"
                visible: root.readProblems.length > 0
                title: "Unreadable Calendar Files"
                subtitle: root.readProblems
                isError: true
            }
        }

        SettingsCard {
            width: parent.width
            enabled: !root.isInactive
            opacity: root.isInactive ? 0.55 : 1

            SettingsToggleRow {
                title: "Show All-Day Events"
                subtitle: "Include all-day events in calendar results."
                isOn: root.showAllDayEvents
                onToggled: isOn => { if (root.pane) root.pane.setShowAllDayEvents(isOn) }
            }

            SettingsCardDivider {}

            SettingsLabeledControlRow {
                title: "Display Options"
                subtitle: "Keep recently started events visible in the launcher."

                SettingsDropdownMenu {
                    width: 132
                    options: root.visibilityOptions
                    selection: root.visibilityWindow
                    onChosen: value => { if (root.pane) root.pane.setVisibilityWindow(value) }
                }
            }

            SettingsCardDivider {}

            SettingsLabeledControlRow {
                title: "Default Application"
                subtitle: "Choose the app used when an event has no meeting link."

                SettingsAppPicker {
                    width: 168
                    options: root.calendarApplications
                    selection: root.defaultCalendarApp
                    onChosen: selection => { if (root.pane) root.pane.setDefaultCalendarApp(selection) }
                }
            }

            SettingsCardDivider {}

            SettingsLabeledControlRow {
                title: "Meeting Links"
                subtitle: "Choose the browser used to open conference links."

                SettingsAppPicker {
                    width: 168
                    options: root.browserApplications
                    selection: root.meetingBrowser
                    onChosen: selection => { if (root.pane) root.pane.setMeetingBrowser(selection) }
                }
            }
        }

        SettingsCard {
            width: parent.width

            SettingsLabeledControlRow {
                title: "Calendar Access"
                subtitle: root.calendarSettingsFailure.length > 0 ? root.calendarSettingsFailure : root.accessMessage
                isError: root.calendarSettingsFailure.length > 0
                minimumHeight: 60

                // The control the status offers; only one is shown.
                Row {
                    Row {
                        visible: root.accessControl === "connectedLabel"
                        spacing: 5

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            name: "checkmark.circle.fill"
                            pixelSize: 14
                            color: root.connectedGreen
                        }

                        SettingsText {
                            text: "Connected"
                            font: SettingsTheme.controlFont
                            color: root.connectedGreen
                        }
                    }

                    SettingsButton {
                        visible: root.accessControl === "grantAccessButton"
                        text: "Grant Access"
                        onClicked: if (root.pane) root.pane.requestAccess()
                    }

                    SettingsButton {
                        visible: root.accessControl === "openSettingsButton"
                        text: "Open Calendar Settings"
                        onClicked: if (root.pane) root.pane.openCalendarSettings()
                    }

                    SettingsText {
                        visible: root.accessControl === "unavailableText"
                        text: "Unavailable"
                        font: SettingsTheme.controlFont
                        color: SettingsTheme.secondaryText
                    }
                }
            }
        }
    }
}
