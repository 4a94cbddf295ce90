pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit

// Up to two overlapping icons of the results folded behind an inline answer, the
// first on top.
Item {
    id: root

    // The "showResults" values: "previews" ("icon", "image"), "iconFrameWidth", "iconFrameHeight".
    property var values: ({})
    readonly property var previews: values.previews ?? []

    implicitWidth: values.iconFrameWidth ?? 20
    implicitHeight: values.iconFrameHeight ?? 22

    Repeater {
        model: root.previews

        CommandIconView {
            required property var modelData
            required property int index

            x: index * 11
            y: (root.height - height) / 2
            width: 16
            height: 16
            scale: 0.74
            z: root.previews.length - index
            icon: modelData.icon
            image: modelData.image
        }
    }
}
