pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Settings

// The File Search page: the switch, the folders searched, the patterns left out and
// the two options. While file search is off everything below the switch rests.
SettingsPaneScroll {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property FileSearchPaneAdapter pane: null
    property bool isEnabled: pane ? pane.isEnabled : true
    property list<settingsSearchScopeRow> searchScopes: pane ? pane.searchScopes : []
    property bool canRemoveScope: pane ? pane.canRemoveScope : false
    property list<string> ignorePatterns: pane ? pane.ignorePatterns : []
    property bool includeHiddenFiles: pane ? pane.includeHiddenFiles : false
    property bool useIgnoreFiles: pane ? pane.useIgnoreFiles : true
    property string newIgnorePattern

    function submitPattern() {
        if (root.pane && root.pane.submitPattern(root.newIgnorePattern))
            root.newIgnorePattern = ""
    }

    SettingsPageHeader {
        paneName: "fileSearch"
        title: "File Search"
        subtitle: "Search for files and folders on your computer."
        systemImage: "doc.text.magnifyingglass"
    }

    SettingsCard {
        width: parent.width

        SettingsToggleRow {
            title: "Search Files"
            subtitle: "Show matching files and folders while typing in the launcher."
            isOn: root.isEnabled
            onToggled: isOn => { if (root.pane) root.pane.setEnabled(isOn) }
        }
    }

    SettingsCard {
        width: parent.width
        enabled: root.isEnabled
        opacity: root.isEnabled ? 1 : 0.55

        SettingsSectionTitleRow {
            title: "Search Scopes"
            subtitle: "Pick folders to include when searching for files."

            SettingsSymbolButton {
                width: 28
                height: 28
                symbol: "plus"
                symbolSize: 14
                help: "Add Search Scope"
                onClicked: if (root.pane) root.pane.addSearchScope()
            }
        }

        Repeater {
            model: root.searchScopes

            delegate: Column {
                id: scopeRow
                required property settingsSearchScopeRow modelData
                required property int index
                width: parent ? parent.width : 0

                SettingsCardDivider {
                    visible: scopeRow.index > 0
                }

                FileSearchScopeRow {
                    displayPath: scopeRow.modelData.displayPath
                    canRemove: root.canRemoveScope
                    onRemove: if (root.pane) root.pane.removeSearchScope(scopeRow.modelData.path)
                }
            }
        }

        SettingsCardDivider {}

        SettingsButtonRow {
            title: "Default Scopes"
            subtitle: "Restore your home folder."
            buttonTitle: "Reset"
            onTriggered: if (root.pane) root.pane.resetSearchScopes()
        }
    }

    SettingsCard {
        width: parent.width
        enabled: root.isEnabled
        opacity: root.isEnabled ? 1 : 0.55

        SettingsSectionTitleRow {
            title: "Ignore Patterns"
            subtitle: "Exclude matching files and folders from search results."

            Row {
                spacing: 8

                SettingsTextField {
                    id: patternField
                    objectName: "ignorePatternField"
                    width: 150
                    placeholderText: "Add pattern..."
                    text: root.newIgnorePattern
                    Accessible.name: "Ignore pattern"
                    onTextEdited: root.newIgnorePattern = text
                    onAccepted: root.submitPattern()
                }

                SettingsButton {
                    text: "Add"
                    enabled: root.pane !== null && root.pane.canSubmitPattern(root.newIgnorePattern)
                    onClicked: root.submitPattern()
                }
            }
        }

        Item {
            visible: root.ignorePatterns.length === 0
            width: parent.width
            implicitHeight: 46

            SettingsText {
                anchors.centerIn: parent
                text: "No ignore patterns configured."
                font: SettingsTheme.pageSubtitleFont
                color: SettingsTheme.secondaryText
            }
        }

        Repeater {
            model: root.ignorePatterns

            delegate: Column {
                id: patternRow
                required property string modelData
                required property int index
                width: parent ? parent.width : 0

                SettingsCardDivider {
                    visible: patternRow.index > 0
                }

                FileSearchPatternRow {
                    pattern: patternRow.modelData
                    onRemove: if (root.pane) root.pane.removeIgnorePattern(patternRow.modelData)
                }
            }
        }

        SettingsCardDivider {}

        SettingsButtonRow {
            title: "Default Patterns"
            subtitle: "Restore common temporary and cache exclusions."
            buttonTitle: "Reset"
            onTriggered: if (root.pane) root.pane.resetIgnorePatterns()
        }
    }

    SettingsCard {
        width: parent.width
        enabled: root.isEnabled
        opacity: root.isEnabled ? 1 : 0.55

        SettingsToggleRow {
            title: "Include Hidden Files"
            subtitle: "Include dotfiles and files inside hidden folders."
            isOn: root.includeHiddenFiles
            onToggled: isOn => { if (root.pane) root.pane.setIncludeHiddenFiles(isOn) }
        }

        SettingsCardDivider {}

        SettingsToggleRow {
            title: "Use Ignore Files"
            subtitle: "Respect .gitignore, .ignore and .rayignore files while filtering results."
            isOn: root.useIgnoreFiles
            onToggled: isOn => { if (root.pane) root.pane.setUseIgnoreFiles(isOn) }
        }
    }
}
