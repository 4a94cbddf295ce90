import QtQuick
import Kestrovane.Launcher

// One command of the result list, drawn by the view its row chose: an answer card or
// the generic row. Clicks go to the list's controller, which routes parcels to their details.
Loader {
    id: root

    // The list's model row ("view", "title", "card", "accessory", …).
    property var row: ({})
    // Off while the list hands this row's view to another row.
    property bool animatesHighlight: true

    signal open()

    height: row.height ?? 48
    sourceComponent: row.view in answerCardFiles ? answerCard : resultRow

    // The answer cards, each loaded by name when a row first shows one of its kind.
    readonly property var answerCardFiles: ({
                                                "translationCard": "LauncherRowTranslationCard.qml",
                                                "colorCard": "LauncherRowColorCard.qml",
                                                "calculatorCard": "LauncherRowCalculatorCard.qml",
                                                "weatherCard": "LauncherRowWeatherCard.qml",
                                                "trackingCard": "LauncherRowTrackingCard.qml"
                                            })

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
            file: root.answerCardFiles[root.row.view] ?? ""
            initialProperties: ({
                                    "host": root
                                })
        }
    }
    // qmllint enable unqualified
}
