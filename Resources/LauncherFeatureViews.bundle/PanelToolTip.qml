import QtQuick

// A tooltip over `host` while `shown`. Qt Quick Controls draw it, and they load the
// first time a tooltip shows, so a panel at rest carries none of them. `popup` names
// the document of the tooltip itself, for one that looks different.
QtObject {
    id: root

    required property Item host
    property string text
    property bool shown
    property int delay: 500
    property url popup: "PanelToolTipPopup.qml"

    property QtObject shownPopup: null

    onShownChanged: {
        if (shown && shownPopup === null) {
            shownPopup = Qt.createComponent(popup).createObject(host, {
                                                                    "request": root
                                                                });
        }
    }
}
