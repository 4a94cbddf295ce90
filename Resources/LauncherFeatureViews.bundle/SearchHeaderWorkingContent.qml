import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The "Working" dots the search header morphs into while a command loads, blurred and
// scaled by the morph. Loaded by name when the morph first shows them.
RodoroVuziLoadingContent {
    required property LauncherSearchHeaderView host

    title: "Working"
    size: LoadingIndicators.Morph
    scale: host.morph.workingScale
}
