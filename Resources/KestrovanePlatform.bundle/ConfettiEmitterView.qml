pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Particles
import Kestrovane.Platform.Confetti
import Kestrovane.Toolkit

// One screen of confetti: an emitter just outside each bottom corner shoots paper in
// eight colours up and inwards; a short burst makes the first cloud, then gravity
// grows over five seconds so the pieces fall back, spinning faster as they go.
// Particles need shaders: without them the same pieces are painted.
Item {
    id: root

    // One entry per emitter, prepared by the shell: its position, burst and cells.
    required property var layers

    ConfettiFallback {
        anchors.fill: parent
        visible: !Rendering.shadersRender
        layers: Rendering.shadersRender ? [] : root.layers
    }

    Repeater {
        model: Rendering.shadersRender ? root.layers : []

        ParticleSystem {
            id: particles

            required property var modelData
            property real birthRateMultiplier: modelData.burstFrom

            anchors.fill: parent

            NumberAnimation on birthRateMultiplier {
                from: particles.modelData.burstFrom
                to: particles.modelData.burstTo
                duration: particles.modelData.burstDuration
                // After the burst each cell keeps its own rate.
                onFinished: particles.birthRateMultiplier = 1
            }

            Repeater {
                model: particles.modelData.cells

                Item {
                    id: cell

                    required property var modelData

                    ImageParticle {
                        system: particles
                        groups: [cell.modelData.name]
                        source: cell.modelData.source
                        color: cell.modelData.colour
                        colorTable: "image://confetti/fade"
                        rotationVariation: 180
                        rotationVelocity: cell.modelData.spinFrom
                        rotationVelocityVariation: cell.modelData.spinRange
                        entryEffect: ImageParticle.None

                        NumberAnimation on rotationVelocity {
                            to: cell.modelData.spinTo
                            duration: cell.modelData.animationDuration
                            easing.type: Easing.Bezier
                            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                        }
                    }

                    Emitter {
                        system: particles
                        group: cell.modelData.name
                        x: particles.modelData.emitterX
                        y: particles.modelData.emitterY
                        width: 1
                        height: 1
                        emitRate: cell.modelData.birthRate * particles.birthRateMultiplier
                        lifeSpan: cell.modelData.lifeSpan
                        lifeSpanVariation: cell.modelData.lifeSpanVariation
                        size: cell.modelData.size
                        sizeVariation: cell.modelData.sizeVariation
                        velocity: AngleDirection {
                            angle: cell.modelData.angle
                            angleVariation: cell.modelData.angleVariation
                            magnitude: cell.modelData.velocity
                            magnitudeVariation: cell.modelData.velocityVariation
                        }
                        acceleration: PointDirection {
                            x: cell.modelData.xAcceleration
                        }
                    }

                    Gravity {
                        system: particles
                        groups: [cell.modelData.name]
                        angle: 90
                        magnitude: cell.modelData.gravityFrom

                        NumberAnimation on magnitude {
                            to: cell.modelData.gravityTo
                            duration: cell.modelData.animationDuration
                            easing.type: Easing.Bezier
                            easing.bezierCurve: [0.42, 0, 1, 1, 1, 1]
                        }
                    }
                }
            }
        }
    }
}
