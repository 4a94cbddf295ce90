import QtQuick

// A small spinner while `running`. Its Qt Quick Controls load the first time it runs,
// so a panel at rest carries none of them.
Loader {
    property bool running

    active: running
    source: "PanelBusyIndicatorSpinner.qml"
}
