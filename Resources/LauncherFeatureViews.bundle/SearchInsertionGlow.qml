pragma ComponentBehavior: Bound

import QtQuick

// The query field's caret: a white capsule 2 × 26 with a cyan glow that breathes
// from full strength to 0.18 and back every 1.16 s.
Item {
    id: root

    implicitWidth: 2
    implicitHeight: 26

    SequentialAnimation on opacity {
        loops: Animation.Infinite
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
