pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit

// A shortcut as a row of key caps, written as the launcher stores it ("cmd+shift+k").
Row {
    id: root

    property string shortcut

    spacing: 4

    Repeater {
        model: KeyCaps.capTexts(root.shortcut)

        KeyCap {
            required property string modelData
            text: modelData
        }
    }
}
