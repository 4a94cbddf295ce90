import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The search header: the back button or the logo mark, the query row and the inline
// answer's card, cross-faded and scaled into the "Working" indicator as the loading
// morph goes on.
Item {
    id: root

    required property LauncherScenePublication scene
    required property real loadingMorphProgress

    readonly property launcherSearchHeaderValue header: scene.views.header
    readonly property loadingMorphValue morph: LauncherSceneRules.loadingMorph(loadingMorphProgress)
    readonly property bool canNavigateBack: header.canNavigateBack

    LauncherSpring {
        id: backOrLogo
        target: root.canNavigateBack ? 1 : 0
        response: 0.32
        dampingFraction: 0.84
    }

    LauncherSpring {
        id: card
        target: root.header.resultCardHeight
        response: 0.42
        dampingFraction: 0.86
    }

    Item {
        id: normal
        objectName: "normalContent"
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.topMargin: 25
        opacity: root.morph.normalOpacity
        enabled: root.morph.normalTakesClicks
        layer.enabled: Rendering.shadersRender && root.morph.normalBlurRadius > 0
        layer.mipmap: true
        // Qt 6.4 creates a layer's effect unbound, so it reaches `root` unqualified.
        layer.effect: LauncherBlur {
            blurRadius: root.morph.normalBlurRadius // qmllint disable unqualified
        }
        transform: Scale {
            origin.x: normal.width / 2
            origin.y: normal.height / 2
            xScale: root.morph.normalScaleX
            yScale: root.morph.normalScaleY
        }

        Item {
            id: headerRow
            width: parent.width
            height: 38

            // Loaded by name while it shows: the search at its root has nowhere to go back to.
            LauncherSceneContentLoader {
                id: back
                objectName: "backButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 28
                scene: root.scene
                file: backOrLogo.value > 0.01 ? "SearchHeaderBackButton.qml" : ""
                opacity: backOrLogo.value
                scale: 0.84 + 0.16 * backOrLogo.value
            }

            LauncherSearchInputRow {
                id: inputRow
                anchors.verticalCenter: parent.verticalCenter
                x: root.canNavigateBack ? back.width + 11 : 0
                width: parent.width - x - logo.width - 11
                visible: root.header.showsSearchInput
                scene: root.scene
            }

            SearchLogoMark {
                id: logo
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: backOrLogo.value < 0.99
                opacity: 1 - backOrLogo.value
                scale: 0.84 + 0.16 * (1 - backOrLogo.value)
            }
        }

        SearchSurfaceResultCard {
            objectName: "resultCard"
            y: headerRow.height + 10 + root.header.resultCardOffsetY
            width: parent.width
            height: card.value
            visible: height > 0.5
            opacity: root.header.resultCardOpacity
            enabled: root.header.resultCardTakesClicks
            result: root.header.resultCard
            isSelected: root.header.isResultCardSelected
            onOpen: root.scene.actions.openInlineResult(root.header.resultCard.commandID)
        }
    }

    LauncherDocumentLoader {
        anchors.centerIn: parent
        file: root.morph.showsWorkingContent ? "SearchHeaderWorkingContent.qml" : ""
        initialProperties: ({
                                "host": root
                            })
        layer.enabled: Rendering.shadersRender && root.morph.workingBlurRadius > 0
        layer.mipmap: true
        // Qt 6.4 creates a layer's effect unbound, so it reaches `root` unqualified.
        layer.effect: LauncherBlur {
            blurRadius: root.morph.workingBlurRadius // qmllint disable unqualified
        }
    }
}
