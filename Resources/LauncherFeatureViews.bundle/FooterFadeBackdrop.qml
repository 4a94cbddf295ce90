import QtQuick

// The fade behind the footer: clear at its top, the window's dark ground at its bottom.
Rectangle {
    gradient: Gradient {
        GradientStop {
            position: 0
            color: "transparent"
        }
        GradientStop {
            position: 0.34
            color: Qt.rgba(0.09, 0.09, 0.1, 0.22)
        }
        GradientStop {
            position: 0.72
            color: Qt.rgba(0.09, 0.09, 0.1, 0.62)
        }
        GradientStop {
            position: 1
            color: Qt.rgba(0.09, 0.09, 0.1, 0.8)
        }
    }
}
