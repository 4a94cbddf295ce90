// The parcel-tracking surface's place until its view is built.
LauncherUnavailableViewNotice {
    what: "this parcel's tracking"
}
