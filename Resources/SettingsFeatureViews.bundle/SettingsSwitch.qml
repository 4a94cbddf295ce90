import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// The on/off switch of a settings row: a rounded track, in the accent colour while on,
// with a round knob. Its title is not drawn; it names the switch for assistive
// technology. It shows `isOn` and asks for changes through `changeRequested`: the owner
// decides what the switch then shows. Space, Return and Enter flip it.
Switch {
    id: root

    property string title
    property bool isOn

    signal changeRequested(bool isOn)

    function request(wanted) {
        checked = Qt.binding(() => root.isOn)
        root.changeRequested(wanted)
    }

    implicitWidth: 36
    implicitHeight: 20
    checked: isOn
    text: ""
    padding: 0
    spacing: 0
    Accessible.name: title
    onClicked: request(checked)
    Keys.onReturnPressed: request(!checked)
    Keys.onEnterPressed: request(!checked)

    indicator: Rectangle {
        implicitWidth: 36
        implicitHeight: 20
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        radius: height / 2
        opacity: root.enabled ? 1 : 0.5
        color: root.checked ? SettingsTheme.highlight : SettingsTheme.switchTrackOff

        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            y: 2
            width: parent.height - 4
            height: width
            radius: width / 2
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.18)

            Behavior on x {
                NumberAnimation {
                    duration: 120
                    easing.type: Easing.OutCubic
                }
            }
        }

        FocusRing {
            shown: root.visualFocus
            controlRadius: parent.radius
            border.color: SettingsTheme.focusRing
        }
    }

    contentItem: Item {}
}
