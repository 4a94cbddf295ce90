import QtQuick
import QtQuick.Layouts
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A file picker's control: "Choose Files…" opens the row's file chooser, the chosen
// files' names follow and "Clear" empties the choice.
RowLayout {
    id: root

    required property LauncherCommandFormFieldRow host

    LauncherPanelButton {
        objectName: "formChooseFiles"
        text: "Choose Files…"
        Component.onCompleted: root.host.takeFocusInto(this)
        onClicked: {
            const chooser = (root.host.fileChooser ?? Qt.createComponent("LauncherCommandFormFileDialog.qml"))
                .createObject(root.host)
            chooser.accepted.connect(() => {
                root.host.rowModel.chooseFiles(chooser.selectedFiles)
                chooser.destroy()
            })
            chooser.rejected.connect(() => chooser.destroy())
            chooser.open()
        }
    }
    // Narrowed, never pushed out of the field: the names wrap, then end in "…".
    Text {
        Layout.fillWidth: true
        Layout.maximumWidth: Math.min(360, implicitWidth)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: root.host.rowModel.fileNamesText
        color: LauncherPalette.primary
    }
    LauncherPanelButton {
        objectName: "formClearFiles"
        visible: root.host.rowModel.offersClearFiles
        text: "Clear"
        onClicked: root.host.rowModel.clearFiles()
    }
    Item { Layout.fillWidth: true }
}
