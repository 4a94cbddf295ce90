import QtQuick
import Kestrovane.Toolkit

// The loading dots in a `size` square, their animation overflowing it on every side.
Item {
    id: dots

    property real size: 18

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    SiriFluidDotsView {
        anchors.centerIn: parent
        width: LoadingIndicators.dotsFrameSide(dots.size)
        height: width
    }
}
