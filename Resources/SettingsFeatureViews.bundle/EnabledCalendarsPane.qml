pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The Enabled Calendars page: every calendar of the desktop, grouped by account, with
// a switch deciding whether its events reach the launcher.
Item {
    id: root

    // One group per account: its source and its calendars, each with its id, title, colour and switch.
    property list<settingsCalendarGroup> calendarGroups
    property bool hasCalendars: false
    property bool isLoadingCalendars: false

    signal calendarToggled(string id, bool isOn)

    implicitWidth: 654
    implicitHeight: 600

    readonly property real columnWidth: SettingsControlValues.pageContentWidth(width, 604)

    SettingsText {
        id: heading
        isHeading: true
        x: (root.width - root.columnWidth) / 2
        y: 48
        width: root.columnWidth
        text: "Enabled Calendars"
        font.pointSize: 15.5 * 72 / 96
        font.weight: Font.Medium
        color: SettingsTheme.windowText
        elide: Text.ElideRight
    }

    ScrollView {
        anchors.top: heading.bottom
        anchors.topMargin: 14
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        clip: true

        Flickable {
            id: page
            contentWidth: width
            contentHeight: blocks.implicitHeight + 34
            boundsBehavior: Flickable.StopAtBounds

            // A switch the keyboard reaches scrolls into view.
            SettingsScrollReveal {
                flickable: page
                content: blocks
            }

            Column {
                id: blocks
                x: (root.width - root.columnWidth) / 2
                width: root.columnWidth
                spacing: 18

                SettingsText {
                    visible: !root.hasCalendars
                    width: parent.width
                    height: 160
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.isLoadingCalendars ? "Loading calendars..." : "No calendars available"
                    font: SettingsTheme.pageSubtitleFont
                    color: SettingsTheme.secondaryText
                }

                Repeater {
                    model: root.hasCalendars ? root.calendarGroups : []

                    delegate: Column {
                        id: group
                        required property settingsCalendarGroup modelData
                        width: blocks.width
                        spacing: 10

                        SettingsText {
                            isHeading: true
                            x: 2
                            width: parent.width - 4
                            text: group.modelData.source
                            font: SettingsTheme.pageSubtitleFont
                            color: SettingsTheme.windowText
                            elide: Text.ElideRight
                        }

                        SettingsCard {
                            width: parent.width

                            Repeater {
                                model: group.modelData.calendars

                                delegate: Column {
                                    id: calendarRow
                                    required property settingsCalendarRow modelData
                                    required property int index
                                    width: parent ? parent.width : 0

                                    Item {
                                        visible: calendarRow.index > 0
                                        width: parent.width
                                        height: 1

                                        Rectangle {
                                            x: 38
                                            width: parent.width - 38
                                            height: 1
                                            color: SettingsTheme.cardBorder
                                        }
                                    }

                                    CalendarToggleRow {
                                        title: calendarRow.modelData.title
                                        calendarColor: calendarRow.modelData.color
                                        isOn: calendarRow.modelData.isOn
                                        onToggled: isOn => root.calendarToggled(calendarRow.modelData.id, isOn)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
