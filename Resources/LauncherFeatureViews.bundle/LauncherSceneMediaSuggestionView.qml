import QtQuick
import Kestrovane.Launcher

// The now-playing suggestion's slot; its card drops in here.
NowPlayingCardPlaceholder {
    property LauncherScenePublication scene
}
