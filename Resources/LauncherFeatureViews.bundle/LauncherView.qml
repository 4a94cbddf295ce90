import QtQuick

// The launcher as a plain list: the search field, the ranked rows with the selected
// one highlighted, and the status line. Everything it shows comes from `launcher`;
// it only writes the query and runs a clicked row.
Item {
    id: root

    required property QtObject launcher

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

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            font: searchField.font
            color: Qt.rgba(1, 1, 1, 0.35)
            text: "Search for apps and commands..."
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

    ListView {
        id: results
        objectName: "results"
        anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: statusLine.top; margins: 8 }
        clip: true
        model: root.launcher
        currentIndex: root.launcher.selectedIndex
        highlightMoveDuration: 0
        boundsBehavior: Flickable.StopAtBounds

        delegate: Rectangle {
            required property int index
            required property string title
            required property string subtitle

            width: ListView.view.width
            height: 44
            radius: 8
            color: ListView.isCurrentItem ? Qt.rgba(1, 1, 1, 0.12) : "transparent"

            Column {
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 12; rightMargin: 12 }
                spacing: 2

                Text {
                    width: parent.width
                    text: title
                    color: "white"
                    font.pixelSize: 14
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: subtitle
                    visible: subtitle.length > 0
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.launcher.activate(index)
            }
        }
    }

    Text {
        id: statusLine
        objectName: "statusLine"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12; leftMargin: 18 }
        height: 18
        text: root.launcher.statusText
        color: Qt.rgba(1, 1, 1, 0.45)
        font.pixelSize: 12
        elide: Text.ElideRight
    }
}
