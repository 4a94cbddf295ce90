import QtQuick.Dialogs

// The desktop's file dialog a form's files row opens. It has a file of its own so
// that Qt Quick Dialogs load the first time a user chooses files, not at start.
FileDialog {
    fileMode: FileDialog.OpenFiles
}
