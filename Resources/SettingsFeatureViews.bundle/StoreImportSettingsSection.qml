import QtQuick
import Kestrovane.Settings

// The General page's card for imported extensions: the two folders, the import from
// a link, a folder or the clipboard with its progress and its Cancel, the store's last
// import message and the refresh. While an import runs, only its field and buttons
// rest; the failure line can be selected and copied.
SettingsCard {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property StoreImportSectionAdapter section: null
    property string extensionsDirectoryDisplayPath: section ? section.extensionsDirectoryDisplayPath : ""
    property string input: section ? section.input : ""
    property bool areImportControlsEnabled: section ? section.areImportControlsEnabled : true
    property bool isImportButtonEnabled: section ? section.isImportButtonEnabled : false
    property string statusKind: section ? section.statusKind : "none"
    property string statusText: section ? section.statusText : ""
    property string lastImportMessage: section ? section.lastImportMessage : ""
    property string extensionsFolderFailure: section ? section.extensionsFolderFailure : ""
    property string importsFolderFailure: section ? section.importsFolderFailure : ""

    SettingsButtonRow {
        title: "Extensions Folder"
        subtitle: root.extensionsFolderFailure.length > 0 ? root.extensionsFolderFailure
                                                          : root.extensionsDirectoryDisplayPath
        isError: root.extensionsFolderFailure.length > 0
        buttonTitle: "Open"
        onTriggered: if (root.section) root.section.openExtensionsDirectory()
    }

    SettingsCardDivider {}

    SettingsButtonRow {
        title: "Import Artifacts Folder"
        subtitle: root.importsFolderFailure.length > 0 ? root.importsFolderFailure
                                                       : "Open generated sources and compatibility reports."
        isError: root.importsFolderFailure.length > 0
        buttonTitle: "Open"
        onTriggered: if (root.section) root.section.openImportsDirectory()
    }

    SettingsCardDivider {}

    Item {
        width: parent.width
        implicitHeight: importBlock.implicitHeight + 32

        Column {
            id: importBlock
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10

            SettingsText {
                isHeading: true
                width: parent.width
                text: "Import Extension"
                font: SettingsTheme.rowTitleFont
                color: SettingsTheme.windowText
            }

            SettingsText {
                width: parent.width
                text: "Use a Store link, GitHub repository or local extension folder."
                font: SettingsTheme.rowSubtitleFont
                color: SettingsTheme.secondaryText
                wrapMode: Text.Wrap
            }

            Row {
                width: parent.width
                spacing: 8
                enabled: root.areImportControlsEnabled

                SettingsTextField {
                    id: importField
                    width: parent.width - importButton.width - parent.spacing
                    text: root.input
                    placeholderText: "Extension link or folder path"
                    Accessible.name: "Extension link or folder path"
                    onTextEdited: if (root.section) root.section.setInput(text)
                    onAccepted: if (root.section) root.section.importInput()
                }

                SettingsButton {
                    id: importButton
                    anchors.verticalCenter: importField.verticalCenter
                    enabled: root.isImportButtonEnabled
                    text: "Import"
                    onClicked: if (root.section) root.section.importInput()
                }
            }

            Row {
                spacing: 8
                enabled: root.areImportControlsEnabled

                SettingsButton {
                    text: "From Clipboard"
                    onClicked: if (root.section) root.section.importFromClipboard()
                }

                SettingsButton {
                    text: "Choose Folder…"
                    onClicked: if (root.section) root.section.chooseFolder()
                }
            }

            StoreImportStatusLine {
                width: parent.width
                visible: root.statusKind !== "none"
                kind: root.statusKind
                text: root.statusText
                onCancelRequested: if (root.section) root.section.cancel()
            }
        }
    }

    SettingsCardDivider {
        visible: root.lastImportMessage.length > 0
    }

    SettingsReadOnlyRow {
        visible: root.lastImportMessage.length > 0
        title: "Last Extension Import"
        value: root.lastImportMessage
    }

    SettingsCardDivider {}

    SettingsButtonRow {
        title: "Refresh Extensions"
        subtitle: "Reload extension manifests and commands."
        buttonTitle: "Refresh"
        onTriggered: if (root.section) root.section.refresh()
    }
}
