// The camera preview's place in the primary surface until its view is built.
LauncherUnavailableViewNotice {
    what: "the camera"
}
