import QtQuick
import QtQuick.Controls

// An entry of a settings dropdown's menu: chosen by a click, Space, Return or Enter.
MenuItem {
    id: root

    Accessible.name: text
    Keys.onReturnPressed: root.triggered()
    Keys.onEnterPressed: root.triggered()
}
