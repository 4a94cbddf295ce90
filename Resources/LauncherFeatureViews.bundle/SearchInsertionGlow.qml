pragma ComponentBehavior: Bound

import QtQuick

// The query field's caret: a white capsule 2 × 26 with a cyan glow that breathes
// from full strength to 0.18 and back every 1.16 s while the user types. A few
// seconds after the last key, or once its window is hidden or inactive, it rests
// at full strength, so an idle panel draws nothing.
Item {
    id: root

    // Keeps the glow breathing for a while; called on every edit of the field.
    function wake() {
        root.typing = true
        settle.restart()
    }

    property bool typing: false

    implicitWidth: 2
    implicitHeight: 26

    Timer {
        id: settle
        objectName: "settle"
        interval: 4000
        onTriggered: root.typing = false
    }

    SequentialAnimation on opacity {
        objectName: "breathing"
        running: root.typing && root.visible && root.Window.active && root.Window.visibility !== Window.Hidden
        loops: Animation.Infinite
        onStopped: root.opacity = 1
        NumberAnimation {
            to: 0.18
            duration: 580
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            to: 1
            duration: 580
            easing.type: Easing.InOutQuad
        }
    }

    // The glow without blur: widening capsules of fading cyan.
    Repeater {
        model: [{"spread": 10, "alpha": 0.10}, {"spread": 6, "alpha": 0.18}, {"spread": 3, "alpha": 0.32}]
        Rectangle {
            required property var modelData
            anchors.centerIn: parent
            width: root.width + 2 * modelData.spread
            height: root.height + modelData.spread
            radius: width / 2
            color: Qt.rgba(0.64, 0.98, 1.0, modelData.alpha)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "white"
    }
}
