pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Kestrovane.Platform.Setup

// What the settings ask the user to pick: a folder, by its path typed into the
// field or walked to through the list of the subfolders the path names, or
// applications from the installed ones, one or several.
Item {
    id: root

    required property SettingsChooserViewModel chooser

    // The rows picked so far, by row number.
    property var picked: []
    // The folder whose subfolders the path field lists; empty when it names none.
    readonly property string listedFolder: root.chooser.choosesFolder ? root.chooser.listedFolder(pathField.text) : ""
    readonly property bool lists: root.listedFolder.length > 0

    implicitWidth: root.chooser.choosesFolder ? 560 : 420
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

    // The first subfolder whose name starts with what is typed after the last "/";
    // none for a folder just opened. A listing that arrives later highlights only
    // a name begun, so that it keeps a row the arrows picked meanwhile.
    function highlightTypedName(listingArrived) {
        const typed = root.chooser.typedName(pathField.text).toLowerCase()
        if (listingArrived && typed.length === 0)
            return
        let row = -1
        if (root.lists && typed.length > 0) {
            for (let index = 0; index < subfolders.count && row < 0; ++index) {
                if (subfolders.get(index, "fileName").toLowerCase().startsWith(typed))
                    row = index
            }
        }
        folderList.currentIndex = row
    }

    function openFolder(row) {
        if (!root.lists || row < 0 || row >= subfolders.count)
            return
        pathField.text = root.chooser.entering(pathField.text, subfolders.get(row, "fileName"))
        pathField.cursorPosition = pathField.text.length
    }

    Connections {
        target: root.chooser
        function onChanged() {
            root.picked = []
            if (root.chooser.choosesFolder) {
                pathField.text = root.chooser.startPath
                pathField.forceActiveFocus()
            } else {
                list.forceActiveFocus()
            }
        }
    }

    FolderListModel {
        id: subfolders
        showFiles: false
        showHidden: false
        showDotAndDotDot: false
        sortCaseSensitive: false
        onStatusChanged: {
            if (status === FolderListModel.Ready)
                root.highlightTypedName(true)
        }
    }

    // A text naming no folder leaves the last listing in place, unshown.
    Binding {
        target: subfolders
        property: "folder"
        value: root.listedFolder
        when: root.lists
        restoreMode: Binding.RestoreNone
    }

    // The window's own background, as the style paints it.
    Pane {
        anchors.fill: parent
    }

    ColumnLayout {
        visible: root.chooser.choosesFolder
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: root.chooser.message
            font.bold: true
            wrapMode: Text.WordWrap
        }

        TextField {
            id: pathField
            objectName: "folderPathField"
            Layout.fillWidth: true
            Accessible.name: "Folder"
            onTextEdited: root.chooser.clearProblem()
            onTextChanged: root.highlightTypedName(false)
            Keys.onDownPressed: folderList.currentIndex = Math.min(folderList.currentIndex + 1, folderList.count - 1)
            Keys.onUpPressed: folderList.currentIndex = Math.max(folderList.currentIndex - 1, 0)
            Keys.onTabPressed: root.openFolder(folderList.currentIndex)
            Keys.onReturnPressed: root.chooser.submitTypedFolder(text)
            Keys.onEnterPressed: root.chooser.submitTypedFolder(text)
        }

        Label {
            objectName: "folderHint"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: root.chooser.problem.length > 0 ? root.chooser.problem
                : "Up and Down pick a subfolder and Tab opens it; Return chooses the folder in the field."
            color: root.chooser.problem.length > 0 ? "#c01c28" : palette.placeholderText
        }

        Frame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 1

            ListView {
                id: folderList
                objectName: "subfolderList"
                anchors.fill: parent
                clip: true
                // The field keeps the keys; the list follows its Up and Down.
                currentIndex: -1
                ScrollBar.vertical: ScrollBar {}
                model: root.lists ? subfolders : null
                delegate: ItemDelegate {
                    required property int index
                    required property string fileName
                    width: ListView.view.width
                    focusPolicy: Qt.NoFocus
                    highlighted: ListView.isCurrentItem
                    text: fileName
                    onClicked: folderList.currentIndex = index
                    onDoubleClicked: root.openFolder(index)
                }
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
                focusPolicy: Qt.NoFocus
                onClicked: root.chooser.cancel()
            }
            Button {
                text: root.chooser.acceptLabel
                highlighted: true
                focusPolicy: Qt.NoFocus
                onClicked: root.chooser.submitTypedFolder(pathField.text)
            }
        }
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
