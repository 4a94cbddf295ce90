import QtQuick

// The dark rounded backdrop of the onboarding windows, lit from the top-leading corner.
Rectangle {
    property real cornerRadius: 38

    radius: cornerRadius
    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: Qt.rgba(0.13, 0.085, 0.12, 1) }
        GradientStop { position: 0.5; color: Qt.rgba(0.09, 0.09, 0.106, 1) }
        GradientStop { position: 1; color: Qt.rgba(0.094, 0.082, 0.114, 1) }
    }
}
