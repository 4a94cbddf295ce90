pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Fusion
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The options of a dropdown or a tag picker in a list that opens under its field, or
// above it when the list fits only there, whole inside the form above the footer; a
// list longer than that room scrolls. The keyboard works it: the arrows move, a letter
// moves to the next option starting with it, Return chooses and closes, Escape closes.
// Space and a click choose too, and keep a tag picker's list open for the next tag.
Popup {
    id: popup

    required property LauncherCommandFormFieldRow host
    // Ticks the options `host.rowModel.chosenTagFlags` marks, as a tag picker does.
    property bool showsTicks: false

    // The option at `index` was chosen; `closes` when the list closes after it.
    signal chosen(int index, bool closes)

    readonly property real rowHeight: 32
    readonly property alias currentIndex: list.currentIndex

    objectName: "formOptionsPopup"
    padding: 4
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // Opens under (or above) its parent, the field, on the option at `index`.
    function openAt(index) {
        const field = popup.parent
        const frame = host.rowModel.optionsPopupFrame(Qt.rect(0, 0, field.width, field.height),
                                                      host.popupRoomIn(field),
                                                      list.count * rowHeight + topPadding + bottomPadding)
        x = frame.x
        y = frame.y
        width = frame.width
        height = frame.height
        list.currentIndex = Math.max(0, index)
        open()
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
    }

    // The field has the keyboard back, however the list closed.
    onClosed: parent.forceActiveFocus(Qt.PopupFocusReason)

    function choose(index, closes) {
        if (index < 0 || index >= list.count)
            return
        chosen(index, closes)
        if (closes)
            close()
    }

    background: Rectangle {
        radius: 10
        color: "#2a2a2a"
        border.width: 1
        border.color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.16)
    }

    // The list is named so the keys can move it; it is made with the popup.
    contentItem: ListView { // qmllint disable deferred-property-id
        id: list
        objectName: "formOptionsList"
        focus: true
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        highlightMoveDuration: 0
        model: popup.host.rowModel.menuOptions
        ScrollBar.vertical: ScrollBar {
            policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        delegate: Rectangle {
            id: option

            required property formOptionValue modelData
            required property int index
            readonly property bool isCurrent: ListView.isCurrentItem

            objectName: "formOption"
            width: ListView.view.width
            height: popup.rowHeight
            radius: 7
            color: isCurrent ? Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g,
                                       LauncherPalette.primary.b, 0.14) : "transparent"

            Row {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 8
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: popup.showsTicks ? "checkmark" : option.modelData.symbol
                    visible: !popup.showsTicks || popup.host.rowModel.chosenTagFlags[option.index] === true
                    width: 14
                    color: LauncherPalette.primary
                    pixelSize: 14
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 22
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: option.modelData.title
                    font.pixelSize: 14
                    font.weight: option.isCurrent ? Font.DemiBold : Font.Normal
                    color: LauncherPalette.primary
                }
            }
            HoverHandler {
                onHoveredChanged: {
                    if (hovered)
                        list.currentIndex = option.index
                }
            }
            TapHandler {
                onTapped: popup.choose(option.index, !popup.showsTicks)
            }
        }

        // Every key but Tab stays in the open list; Tab closes it and moves on.
        Keys.onPressed: event => {
            event.accepted = true
            switch (event.key) {
            case Qt.Key_Up:
            case Qt.Key_Down:
                list.currentIndex = Math.max(0, Math.min(list.count - 1,
                                                         list.currentIndex + (event.key === Qt.Key_Up ? -1 : 1)))
                break
            case Qt.Key_Home:
            case Qt.Key_End:
                list.currentIndex = event.key === Qt.Key_Home ? 0 : list.count - 1
                break
            case Qt.Key_Return:
            case Qt.Key_Enter:
                popup.choose(list.currentIndex, true)
                break
            case Qt.Key_Space:
                popup.choose(list.currentIndex, !popup.showsTicks)
                break
            case Qt.Key_Escape:
                popup.close()
                break
            case Qt.Key_Tab:
            case Qt.Key_Backtab:
                popup.close()
                event.accepted = false
                break
            default:
                if (event.text.trim().length > 0 && (event.modifiers & ~Qt.ShiftModifier) === 0)
                    list.currentIndex = popup.host.rowModel.optionIndexTyped(list.currentIndex, event.text)
            }
            list.positionViewAtIndex(list.currentIndex, ListView.Contain)
        }
    }
}
