import QtQuick
import Kestrovane.Launcher

// One command of the result list, drawn by the view its row chose: an answer card or
// the generic row. Clicks go to the list's controller, which routes parcels to their details.
Loader {
    id: root

    // The list's model row ("answerCard", "title", "card", "accessory", …).
    property var row: ({})
    // Off while the list hands this row's view to another row.
    property bool animatesHighlight: true

    signal open()

    height: row.height ?? 48
    sourceComponent: answerCardFile.length > 0 ? answerCard : resultRow

    // The row's answer card, named after its kind ("weather" is LauncherRowWeatherCard.qml)
    // and loaded when a row first shows one of that kind; empty for a plain row.
    readonly property string answerCardKind: row.answerCard ?? ""
    readonly property string answerCardFile: answerCardKind.length > 0
                                             ? "LauncherRow" + answerCardKind.charAt(0).toUpperCase() + answerCardKind.slice(1) + "Card.qml"
                                             : ""

    // Qt 6.4's Loader cannot create bound components, so these reach `root` unqualified.
    // qmllint disable unqualified
    Component {
        id: resultRow
        ResultRowView {
            title: root.row.title ?? ""
            subtitle: root.row.subtitle ?? ""
            isSelected: root.row.isSelected ?? false
            isDisabled: root.row.isDisabled ?? false
            icon: root.row.icon
            iconImage: root.row.iconImage ?? ""
            accessory: root.row.accessory
            animatesHighlight: root.animatesHighlight
            onOpen: root.open()
        }
    }
    Component {
        id: answerCard
        LauncherDocumentLoader {
            file: root.answerCardFile
            initialProperties: ({
                                    "host": root
                                })
        }
    }
    // qmllint enable unqualified
}
