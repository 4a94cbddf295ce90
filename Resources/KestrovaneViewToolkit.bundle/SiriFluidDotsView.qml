import QtQuick
import Kestrovane.Toolkit

// The moving fluid dots, drawn by the FluidDots shader where the renderer runs shaders
// and as a still painted cluster where it does not.
FluidDotsView {
    id: view

    Loader {
        anchors.fill: parent
        sourceComponent: Rendering.shadersRender ? shaded : still
    }

    Component {
        id: shaded

        ShaderEffect {
            property size resolution: view.resolution
            property real seconds: view.seconds

            fragmentShader: "qrc:/KestrovaneViewToolkit.bundle/Shaders/FluidDots.frag.qsb"
        }
    }

    Component {
        id: still

        FluidDotsStillCluster {}
    }
}
