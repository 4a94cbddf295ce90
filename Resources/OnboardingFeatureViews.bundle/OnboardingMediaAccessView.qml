pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// The last step's list of installed music players, each with where its control stands.
Column {
    id: media

    property onboardingViewState viewState
    readonly property bool isRequesting: viewState.mediaPhase === "requesting"
    signal requestPlayer(string id)
    signal reload()

    width: 390
    height: 280
    spacing: 12

    Symbol {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "music.note"
        pixelSize: 30
        color: OnboardingViewRules.pink
        Accessible.ignored: true
    }

    Item {
        width: parent.width
        height: 140 - 4
        visible: media.viewState.mediaPhase === "loading"

        Column {
            anchors.centerIn: parent
            spacing: 10

            LauncherCircularProgressIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 20
            }

            Text {
                textFormat: Text.PlainText
                text: OnboardingViewRules.loadingText
                color: Qt.rgba(1, 1, 1, 0.55)
                font.pixelSize: 13
            }
        }
    }

    Text {
        textFormat: Text.PlainText
        width: parent.width
        height: 140 - 4
        visible: media.viewState.mediaPhase !== "loading" && media.viewState.players.length === 0
        text: OnboardingViewRules.noPlayersText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Qt.rgba(1, 1, 1, 0.55)
        font.pixelSize: 13
    }

    Repeater {
        model: media.viewState.mediaPhase === "loading" ? [] : media.viewState.players

        OnboardingMediaApplicationRow {
            required property onboardingMediaRowValue modelData
            width: media.width
            player: modelData
            onRequest: media.requestPlayer(modelData.id)
        }
    }

    OnboardingButton {
        anchors.horizontalCenter: parent.horizontalCenter
        kind: "text"
        text: OnboardingViewRules.refreshText
        textSize: 12
        textColor: Qt.rgba(1, 1, 1, 0.55)
        enabled: !media.isRequesting
        onClicked: media.reload()
    }
}
