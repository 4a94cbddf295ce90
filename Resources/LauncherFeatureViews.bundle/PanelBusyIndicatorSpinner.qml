import QtQuick
import QtQuick.Controls

// The spinner a PanelBusyIndicator shows.
BusyIndicator {
    running: true
    implicitWidth: 12
    implicitHeight: 12
    padding: 0
}
