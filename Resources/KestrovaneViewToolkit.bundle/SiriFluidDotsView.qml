import QtQuick
import Kestrovane.Toolkit

// The moving fluid dots, drawn by the FluidDots shader where the renderer runs shaders
// and as a still painted cluster where it does not.
FluidDotsView {
    id: view

    ShaderEffect {
        property size resolution: view.resolution
        property real seconds: view.seconds

        anchors.fill: parent
        visible: Rendering.shadersRender
        fragmentShader: "qrc:/KestrovaneViewToolkit.bundle/Shaders/FluidDots.frag.qsb"
    }

    FluidDotsStillCluster {
        anchors.fill: parent
        visible: !Rendering.shadersRender
    }
}
