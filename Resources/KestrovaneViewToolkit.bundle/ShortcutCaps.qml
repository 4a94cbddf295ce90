pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit

// A shortcut as a row of key caps, written as the launcher stores it ("cmd+shift+k"),
// or as caps already worked out.
Row {
    id: root

    property string shortcut
    property var caps: KeyCaps.capTexts(shortcut)

    spacing: 4

    Repeater {
        model: root.caps

        KeyCap {
            required property string modelData
            text: modelData
        }
    }
}
