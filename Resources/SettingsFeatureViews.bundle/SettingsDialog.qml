import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// A modal question or notice in the settings' colours: the title, the message and, at
// the bottom right, the buttons given as children. The keyboard starts on
// `initialFocusItem`; Tab moves between the buttons and Escape closes; afterwards the
// keyboard is back where it was, ringed if it was.
Dialog {
    id: root

    property string message
    property Item initialFocusItem
    default property alias buttons: buttonRow.data
    // Where the keyboard was when the dialog opened: any item, a control or not.
    property var returnFocusTo: null
    property bool returnsRinged: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 380
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: 20
    topPadding: 8
    onAboutToShow: {
        returnFocusTo = parent.Window.activeFocusItem
        returnsRinged = returnFocusTo !== null && returnFocusTo.visualFocus === true
    }
    onOpened: if (initialFocusItem) initialFocusItem.forceActiveFocus(Qt.TabFocusReason)

    Connections {
        target: root

        function onClosed() {
            if (root.returnFocusTo)
                root.returnFocusTo.forceActiveFocus(root.returnsRinged ? Qt.TabFocusReason : Qt.OtherFocusReason)
            root.returnFocusTo = null
        }
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, SettingsTheme.isDark ? 0.45 : 0.25)
    }

    background: Rectangle {
        radius: 12
        color: SettingsTheme.base
        border.width: 1
        border.color: SettingsTheme.controlBorder
    }

    header: Text {
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        text: root.title
        font: SettingsTheme.dialogTitleFont
        color: SettingsTheme.windowText
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    contentItem: Text {
        text: root.message
        font: SettingsTheme.rowSubtitleFont
        color: SettingsTheme.secondaryText
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    footer: Item {
        implicitHeight: buttonRow.implicitHeight + 20

        Row {
            id: buttonRow
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            spacing: 8
        }
    }
}
