pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// A slider over a few named stops, each name centred under its stop, the current one
// in the primary colour. `moved` reports every step of a drag or a key, `released`
// the value where a drag was let go.
Column {
    id: root

    property list<string> titles
    property int value
    property alias sliderName: slider.objectName
    property string accessibleName

    signal moved(real value, bool isPressed)
    signal released(real value)

    spacing: 9

    Slider {
        id: slider
        width: root.width
        from: 0
        to: Math.max(1, root.titles.length - 1)
        stepSize: 1
        snapMode: Slider.SnapAlways
        Accessible.name: root.accessibleName
        value: root.value
        padding: 0
        onMoved: root.moved(value, pressed)
        onPressedChanged: if (!pressed) root.released(value)

        background: Item {
            implicitHeight: 20
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 20

            Rectangle {
                x: slider.handle.width / 2
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - slider.handle.width
                height: 4
                radius: 2
                color: SettingsTheme.switchTrackOff

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: SettingsTheme.sliderTint
                }
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            implicitWidth: 18
            implicitHeight: 18
            radius: 9
            color: slider.pressed ? SettingsTheme.controlPressedFill : "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.22)

            FocusRing {
                shown: slider.visualFocus
                controlRadius: parent.radius
                border.color: SettingsTheme.focusRing
            }
        }
    }

    Item {
        width: root.width
        height: childrenRect.height

        Repeater {
            model: root.titles

            delegate: Text {
                required property string modelData
                required property int index
                x: SettingsControlValues.sliderStopLabelX(root.titles.length, slider.width, slider.handle.width,
                                                          index, implicitWidth)
                text: modelData
                font: SettingsTheme.rowSubtitleFont
                color: index === root.value ? SettingsTheme.windowText : SettingsTheme.secondaryText
                textFormat: Text.PlainText
            }
        }
    }
}
