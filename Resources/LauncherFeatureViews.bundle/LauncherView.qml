pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Launcher

// The launcher as a plain list: the search field, then whatever is in front (the
// ranked rows, an open menu's actions, a detail's text or a notice), and the footer
// with the running command's feedback and the status line. Everything it shows
// comes from `launcher`; it only writes the query and runs a clicked row.
Item {
    id: root

    required property LauncherViewModel launcher

    readonly property bool showsList: launcher.surface === LauncherViewModel.Results
                                      || launcher.surface === LauncherViewModel.Menu

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(0.12, 0.12, 0.13, 0.96)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    TextInput {
        id: searchField
        objectName: "searchField"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 18 }
        height: 34
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 21
        color: Qt.rgba(1, 1, 1, 0.78)
        selectionColor: Qt.rgba(1, 1, 1, 0.25)
        clip: true
        focus: true
        // No completion pop-ups or predictions in the query field.
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        onTextEdited: root.launcher.setQuery(text)
        Component.onCompleted: text = root.launcher.query

        // The launcher leaves the arrow and page keys to a shown document, which scrolls.
        Keys.onPressed: (event) => {
            if (root.launcher.surface !== LauncherViewModel.Detail)
                return
            const page = detail.height * 0.9
            const steps = new Map([[Qt.Key_Up, -40], [Qt.Key_Down, 40], [Qt.Key_PageUp, -page], [Qt.Key_PageDown, page]])
            if (!steps.has(event.key))
                return
            detail.scrollBy(steps.get(event.key))
            event.accepted = true
        }

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            font: searchField.font
            color: Qt.rgba(1, 1, 1, 0.35)
            text: root.launcher.searchPlaceholder
            textFormat: Text.PlainText
            elide: Text.ElideRight
            visible: searchField.text.length === 0 && searchField.preeditText.length === 0
        }

        // The launcher also sets the query itself (history, directives); keep the field in step.
        Connections {
            target: root.launcher
            function onQueryChanged() {
                if (searchField.text !== root.launcher.query)
                    searchField.text = root.launcher.query
            }
        }
    }

    Rectangle {
        id: divider
        anchors { left: parent.left; right: parent.right; top: searchField.bottom; topMargin: 14 }
        height: 1
        color: Qt.rgba(1, 1, 1, 0.08)
    }

    Text {
        id: heading
        objectName: "heading"
        anchors { left: parent.left; right: parent.right; top: divider.bottom; topMargin: 10; leftMargin: 20; rightMargin: 20 }
        visible: text.length > 0
        text: root.launcher.heading
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 13
        font.bold: true
        elide: Text.ElideRight
    }

    Item {
        id: content
        anchors { left: parent.left; right: parent.right; top: heading.visible ? heading.bottom : divider.bottom; bottom: footer.top; margins: 8 }

        ListView {
            id: results
            objectName: "results"
            anchors.fill: parent
            visible: root.showsList
            clip: true
            model: root.launcher
            currentIndex: root.launcher.selectedIndex
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds

            delegate: Rectangle {
                id: resultRow

                required property int index
                required property string title
                required property string subtitle
                required property string shortcut

                width: ListView.view.width
                height: 44
                radius: 8
                color: ListView.isCurrentItem ? Qt.rgba(1, 1, 1, 0.12) : "transparent"

                Column {
                    anchors { left: parent.left; right: shortcutText.left; verticalCenter: parent.verticalCenter; leftMargin: 12; rightMargin: 12 }
                    spacing: 2

                    Text {
                        width: parent.width
                        text: resultRow.title
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: resultRow.subtitle
                        textFormat: Text.PlainText
                        visible: resultRow.subtitle.length > 0
                        color: Qt.rgba(1, 1, 1, 0.5)
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }

                Text {
                    id: shortcutText
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 12 }
                    text: resultRow.shortcut
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.45)
                    font.pixelSize: 12
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.launcher.activate(resultRow.index)
                }
            }
        }

        Flickable {
            id: detail
            objectName: "detail"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            visible: root.launcher.surface === LauncherViewModel.Detail
            clip: true
            contentHeight: detailText.height
            boundsBehavior: Flickable.StopAtBounds

            function scrollBy(delta) {
                contentY = Math.max(0, Math.min(contentY + delta, contentHeight - height))
            }

            Text {
                id: detailText
                objectName: "detailText"
                width: detail.width
                // Outside text: shown exactly as written, never read as markup.
                textFormat: Text.PlainText
                text: root.launcher.surface === LauncherViewModel.Detail ? root.launcher.body : ""
                wrapMode: Text.Wrap
                color: Qt.rgba(1, 1, 1, 0.85)
                font.pixelSize: 13
                // Each document is shown from its top.
                onTextChanged: detail.contentY = 0
            }

        }

        Text {
            id: notice
            objectName: "notice"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            visible: root.launcher.surface === LauncherViewModel.Notice
            text: visible ? root.launcher.body : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: 13
        }
    }

    Row {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12; leftMargin: 18 }
        height: 18
        spacing: 8

        Row {
            id: feedback
            objectName: "feedback"
            visible: root.launcher.feedbackPhase !== LauncherViewModel.NoFeedback
            spacing: 6
            height: parent.height

            // Hollow while running, green once done, red when it failed.
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: root.launcher.feedbackPhase === LauncherViewModel.Success ? "#34c759"
                     : root.launcher.feedbackPhase === LauncherViewModel.Failure ? "#ff453a" : "transparent"
                border.width: root.launcher.feedbackPhase === LauncherViewModel.Running ? 1.5 : 0
                border.color: Qt.rgba(1, 1, 1, 0.7)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, footer.width * 0.6)
                text: root.launcher.feedbackTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Qt.rgba(1, 1, 1, 0.8)
                font.pixelSize: 12
            }
        }

        Text {
            id: statusLine
            objectName: "statusLine"
            width: footer.width - (feedback.visible ? feedback.width + footer.spacing : 0)
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: root.launcher.statusText
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.45)
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
}
