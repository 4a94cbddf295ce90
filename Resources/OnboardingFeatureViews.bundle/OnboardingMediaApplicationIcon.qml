import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// A player's icon, or a music note while it loads or when the desktop has none.
Item {
    id: icon

    property string source

    width: 44
    height: 44
    Accessible.ignored: true

    Image {
        id: image
        anchors.fill: parent
        source: icon.source
        sourceSize.width: 44
        sourceSize.height: 44
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    Symbol {
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        name: "music.note"
        pixelSize: 26
        color: OnboardingViewRules.pink
    }
}
