// The account-connection panel's place until its view is built.
LauncherUnavailableViewNotice {
    what: "this account panel"
}
