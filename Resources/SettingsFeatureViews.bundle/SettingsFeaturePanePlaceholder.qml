import QtQuick
import Kestrovane.Settings

// The page of a pane whose settings this version does not have yet: its header and a
// card saying so.
SettingsPaneScroll {
    id: root

    // A pane's name ("clipboard"); an installed extension's page shows the Store tile.
    property string paneName
    property string title: SettingsControlValues.pane(paneName).title
    readonly property var paneStyle: SettingsControlValues.pane(paneName)

    SettingsPageHeader {
        paneName: root.paneName
        title: root.title
        subtitle: "Not available in this version of Kestrovane."
        systemImage: root.paneStyle.systemImage
    }
}
