pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Dialogs
import QtQuick.Layouts
import Kestrovane.Platform

// What the settings ask the user to pick: a folder, through the folder dialog
// (which shows inside this window where the desktop has no dialog of its own),
// or applications from the installed ones, one or several.
Item {
    id: root

    required property SettingsChooserViewModel chooser

    // The rows picked so far, by row number.
    property var picked: []

    implicitWidth: root.chooser.choosesFolder ? 640 : 420
    implicitHeight: 480

    function submitFromKeyboard() {
        const rows = root.picked.length > 0 ? root.picked : (list.currentIndex >= 0 ? [list.currentIndex] : [])
        if (rows.length > 0)
            root.chooser.submitApplications(rows)
    }

    function toggle(row) {
        const rows = root.chooser.allowsMultiple ? root.picked.slice() : []
        const at = rows.indexOf(row)
        if (at >= 0)
            rows.splice(at, 1)
        else
            rows.push(row)
        root.picked = rows
    }

    Connections {
        target: root.chooser
        function onChanged() {
            root.picked = []
            if (root.chooser.choosesFolder)
                folderDialog.open()
            else
                list.forceActiveFocus()
        }
    }

    FolderDialog {
        id: folderDialog
        title: root.chooser.title
        acceptLabel: root.chooser.acceptLabel
        onAccepted: root.chooser.submitFolder(selectedFolder)
        onRejected: root.chooser.cancel()
    }

    // The window's own background, as the style paints it.
    Pane {
        anchors.fill: parent
    }

    Label {
        visible: root.chooser.choosesFolder
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        text: root.chooser.message
        wrapMode: Text.WordWrap
    }

    ColumnLayout {
        visible: !root.chooser.choosesFolder
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: root.chooser.message
            wrapMode: Text.WordWrap
        }

        Frame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 1

            ListView {
                id: list
                anchors.fill: parent
                clip: true
                model: root.chooser.applicationNames
                keyNavigationEnabled: true
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    required property int index
                    required property string modelData
                    width: ListView.view.width
                    highlighted: root.picked.indexOf(index) >= 0
                    text: modelData
                    onClicked: root.toggle(index)
                    onDoubleClicked: {
                        if (!root.chooser.allowsMultiple)
                            root.chooser.submitApplications([index])
                    }

                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        radius: 3
                        border.width: 2
                        border.color: list.palette.highlight
                        visible: parent.ListView.isCurrentItem && list.activeFocus
                    }
                }
                // Space picks the row the arrows are on (it is ringed), Return takes what is
                // picked, or that row when nothing is.
                Keys.onSpacePressed: root.toggle(currentIndex)
                Keys.onReturnPressed: root.submitFromKeyboard()
                Keys.onEnterPressed: root.submitFromKeyboard()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                text: "Cancel"
                onClicked: root.chooser.cancel()
            }
            Button {
                text: root.chooser.acceptLabel
                highlighted: true
                enabled: root.picked.length > 0
                onClicked: root.chooser.submitApplications(root.picked)
            }
        }
    }

    Keys.onEscapePressed: root.chooser.cancel()
}
