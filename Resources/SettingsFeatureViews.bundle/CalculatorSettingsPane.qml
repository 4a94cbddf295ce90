import QtQuick
import Kestrovane.Settings

// The Calculator page: syntax highlighting, colour detection and the pixels of one
// rem or em. The pixels field stores each number from 1 as it is typed; anything else
// gives way to the stored value when the field is left or the window closes, so the
// field never shows what is not stored.
SettingsPaneScroll {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property CalculatorPaneAdapter pane: null
    property bool isSyntaxHighlightingEnabled: pane ? pane.isSyntaxHighlightingEnabled : true
    property bool isColorDetectionEnabled: pane ? pane.isColorDetectionEnabled : false
    property string remBasePixels: pane ? pane.remBasePixels : "16"

    SettingsPageHeader {
        paneName: "calculator"
        title: "Calculator"
        subtitle: "Calculate numbers and expressions."
        systemImage: "plus.forwardslash.minus"
    }

    SettingsCard {
        width: parent.width

        SettingsToggleRow {
            title: "Syntax Highlighting"
            subtitle: "Use calculator-aware formatting in native results."
            isOn: root.isSyntaxHighlightingEnabled
            onToggled: isOn => { if (root.pane) root.pane.setSyntaxHighlightingEnabled(isOn) }
        }
    }

    SettingsCard {
        width: parent.width

        SettingsToggleRow {
            title: "Enable Color Detection"
            subtitle: "Enable color detection from Root Search."
            isOn: root.isColorDetectionEnabled
            onToggled: isOn => { if (root.pane) root.pane.setColorDetectionEnabled(isOn) }
        }
    }

    SettingsCard {
        width: parent.width

        Item {
            width: parent.width
            implicitHeight: Math.max(62, label.implicitHeight + 24)

            SettingsRowLabel {
                id: label
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32 - 16 - field.width
                title: "REM/EM to Pixel Conversion"
                subtitle: "Input the desired number of pixels equivalent to 1 rem/em."
            }

            SettingsTextField {
                id: field
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 72
                text: root.remBasePixels
                Accessible.name: label.title
                Accessible.description: label.subtitle
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                onTextEdited: if (root.pane) root.pane.setRemBasePixels(text)
                onEditingFinished: showStored()

                function showStored() {
                    text = Qt.binding(() => root.remBasePixels)
                }

                // Closing the window does not end the editing: the field shows the stored value then too.
                Connections {
                    target: field.Window.window
                    function onVisibleChanged() {
                        if (!field.Window.window.visible)
                            field.showStored()
                    }
                }
            }
        }
    }
}
