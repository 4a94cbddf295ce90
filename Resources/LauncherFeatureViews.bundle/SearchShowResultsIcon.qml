pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// Up to two overlapping icons of the results folded behind an inline answer, the
// first on top.
Item {
    id: root

    property showResultsIconValue values

    implicitWidth: values.iconFrameWidth
    implicitHeight: values.iconFrameHeight

    Repeater {
        model: root.values.previews

        CommandIconView {
            required property showResultsPreviewValue modelData
            required property int index

            x: index * 11
            y: (root.height - height) / 2
            width: 16
            height: 16
            scale: 0.74
            z: root.values.previews.length - index
            icon: modelData.icon
            image: modelData.image
        }
    }
}
