import QtQuick

// A Gaussian blur for a layer (`layer.effect: LauncherBlur { blurRadius: … }`): the
// radius in points, as the scene's rules give it, is the deviation. Enable the layer
// only where shaders render (the software backend shows the plain layer instead),
// with `layer.mipmap`, which a wide blur reads.
ShaderEffect {
    property real blurRadius: 0
    // The shader's deviation is 1.5 taps, so taps blurRadius / 1.5 points apart.
    readonly property real tapPoints: blurRadius / 1.5
    readonly property size tapStep: Qt.size(tapPoints / Math.max(1, width), tapPoints / Math.max(1, height))

    fragmentShader: "qrc:/KestrovaneViewToolkit.bundle/Shaders/GaussianBlur.frag.qsb"
}
