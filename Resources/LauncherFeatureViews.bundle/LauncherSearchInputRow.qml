pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The line the user types in: the query field with the glowing caret in place of its
// own, the inline answer's hint after the typed text, and a field per inline argument
// of the selected command. Every edit is stored through the scene's `setQuery`.
Item {
    id: root

    required property LauncherScenePublication scene

    readonly property launcherSearchHeaderValue header: scene.views.header
    readonly property alias searchField: searchField
    readonly property real queryFieldWidth: header.queryFieldWidth

    implicitHeight: 34

    Row {
        anchors.fill: parent
        spacing: 9

        Item {
            id: queryArea
            width: root.queryFieldWidth < 0 ? parent.width : root.queryFieldWidth
            height: 34

            // Under the text, so its glow never hides a letter.
            SearchInsertionGlow {
                id: glow
                objectName: "insertionGlow"
                visible: searchField.activeFocus
                x: LauncherSceneRules.glowX(searchField.activeFocus, searchField.cursorRectangle.x, searchField.text)
                y: (queryArea.height - height) / 2 + 1
            }

            TextInput {
                id: searchField
                objectName: "searchField"
                anchors.fill: parent
                anchors.topMargin: 1
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: 21
                color: Qt.rgba(1, 1, 1, 0.78)
                selectionColor: Qt.rgba(1, 1, 1, 0.25)
                selectByMouse: true
                clip: true
                // No completion pop-ups or predictions in the query field.
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                // The glow behind is the caret.
                cursorDelegate: Item {}
                text: root.scene.search.query
                // For a screen reader: a search field named by what it searches.
                Accessible.role: Accessible.EditableText
                Accessible.name: root.header.placeholder
                Accessible.searchEdit: true
                Accessible.focusable: true
                onTextEdited: root.scene.actions.setQuery(text)
                onCursorPositionChanged: glow.wake()
                onAccepted: root.scene.actions.executeSelected()

                // A paste keeps its words apart: each run of line breaks becomes a space.
                Keys.onPressed: event => {
                    if (!event.matches(StandardKey.Paste))
                        return
                    const pasted = LauncherSceneRules.storedQuery(LauncherSceneRules.clipboardText())
                    searchField.remove(searchField.selectionStart, searchField.selectionEnd)
                    searchField.insert(searchField.cursorPosition, pasted)
                    root.scene.actions.setQuery(searchField.text)
                    event.accepted = true
                }

                FocusMirror {
                    target: searchField
                    focused: root.scene.searchIsFocused
                    onFocusedChanged: root.scene.searchIsFocused = focused
                }

                // Starts clear of the caret, which stands at the field's start.
                Text {
                    objectName: "searchPlaceholder"
                    anchors.fill: parent
                    leftPadding: LauncherSceneRules.placeholderInset()
                    verticalAlignment: Text.AlignVCenter
                    visible: searchField.text.length === 0 && searchField.preeditText.length === 0
                    text: root.header.placeholder
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: searchField.font
                    color: Qt.rgba(1, 1, 1, 0.35)
                }
            }

            // Loaded by name while the query has an inline answer.
            Loader {
                id: hint
                active: root.header.hintText.length > 0
                visible: active && width > 0
                x: root.header.hintOffset
                width: LauncherSceneRules.hintWidth(queryArea.width, x, implicitWidth)
                anchors.verticalCenter: parent.verticalCenter
                source: "SearchInlineResultHint.qml"
                onLoaded: {
                    item.hint = Qt.binding(() => root.header.hintText)
                    item.swatchColor = Qt.binding(() => root.header.hintSwatchColor)
                }
            }
        }

        Repeater {
            model: root.scene.inlineArguments

            InlineArgumentField {
                required property var model

                anchors.verticalCenter: parent?.verticalCenter
                argumentID: model.id
                title: model.title
                prompt: model.prompt
                value: model.value
                compact: model.compact
                isRequired: model.required
                isMissing: model.isMissing
                focusedArgumentID: root.scene.focusedInlineArgumentID
                onEdited: text => root.scene.actions.setInlineArgumentValue(argumentID, text)
                onSubmitted: root.scene.actions.executeSelected()
                onFocusTaken: root.scene.focusedInlineArgumentID = argumentID
            }
        }
    }
}
