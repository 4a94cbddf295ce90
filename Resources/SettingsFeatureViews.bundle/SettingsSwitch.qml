import QtQuick
import QtQuick.Controls

// The small on/off switch of a settings row. Its title is not drawn; it names the
// switch for assistive technology. It shows `isOn` and asks for changes through
// `changeRequested`: the owner decides what the switch then shows.
Switch {
    id: root

    property string title
    property bool isOn

    signal changeRequested(bool isOn)

    checked: isOn
    text: ""
    padding: 0
    Accessible.name: title
    onClicked: {
        const wanted = checked
        checked = Qt.binding(() => root.isOn)
        root.changeRequested(wanted)
    }
}
