# The settings window from the tray: its pages, a search, the confetti shortcut recorded
# by pressing it and confetti on that key, Ctrl+Q closing the window and the tray staying;
# then the feature pages. The tray menu opens on a click, its first action opens the
# launcher, its last quits.
settings_group() {
  # Two ignored applications for the Clipboard settings page, in the settings file
  # before the start.
  edit_defaults 'defaults["ClipboardHistoryIgnoredApplications"] = json.dumps([
    {"name": "KeePassXC", "bundleIdentifier": "org.keepassxc.KeePassXC.desktop"},
    {"name": "Terminal", "bundleIdentifier": "org.gnome.Terminal.desktop"}])'
  start_app
  wait_until 20 tray_icon_docked
  open_tray_menu
  shot 07-tray-menu
  xdotool key Down Return
  check "the tray menu's Open Launcher shows the panel" wait_until 5 panel_shown
  xdotool key Escape && wait_until 5 panel_hidden
  open_tray_menu
  xdotool key Up Up Return # Settings
  settings_check
  open_tray_menu
  xdotool key Up Up Return # Settings
  feature_panes_check
  open_tray_menu
  xdotool key Up Up Return # Settings
  keyboard_walk_check
  settings_links_check
  open_tray_menu
  check "the tray menu's Quit Kestrovane quits through the quit path" quit_with xdotool key Up Return
}

# A settings link handed to the running instance opens its page; a page that does not
# exist is told on standard error, in the log and in the heads-up, and opens nothing.
settings_links_check() {
  check "kestrovane://settings/calendar is handed over with status 0" timeout 10 "$binary" kestrovane://settings/calendar
  check "the settings link opens the settings window" wait_until 10 settings_shown
  sleep 1
  shot 08-settings-link-calendar
  xdotool key ctrl+q
  wait_until 5 settings_gone
  unknown_page() {
    timeout 10 "$binary" kestrovane://settings/bogus 2>"$out/settings-link.txt"
    [ $? -eq 1 ] && grep -qF 'Settings page not found: bogus' "$out/settings-link.txt"
  }
  check "a settings page that does not exist ends with status 1, saying so on standard error" unknown_page
  check "the running instance logs the page that does not exist" wait_until 10 grep -qF \
    'Settings page not found: bogus. Settings pages are general, clipboard' "$out/kestrovane.log"
  check "and tells it in the heads-up" wait_until 5 hud_shown
  shot 08-settings-link-not-found
  check "and opens no settings" settings_gone
  wait_until 10 hud_gone
}

confetti_cheers() { grep -c 'confetti plays its cheer' "$out/kestrovane.log"; }
launcher_stays_in_tray() { kill -0 "$app" 2>/dev/null && tray_icon_docked; }
settings_check() {
  # The Confetti page's card starts 214 points down its column.
  check "the tray menu's Settings opens the settings window" wait_until 10 settings_shown
  sleep 1
  xdotool getwindowgeometry "$(settings_window)" | tee "$out/settings-geometry.txt"
  check "the settings window opens 890 by 770" grep -q 'Geometry: 890x770' "$out/settings-geometry.txt"
  shot 08-settings-general
  sidebar_pick calc && shot 08-settings-calculator
  sidebar_search "corners calc"
  shot 08-settings-search
  sidebar_pick confetti && shot 08-settings-confetti
  click_in_settings 800 245 # the shortcut's switch
  click_in_settings 700 308 # the shortcut button: recording
  xdotool key ctrl+shift+k && sleep 1
  shot 08-settings-confetti-recorded # its status row reads "Ctrl+Shift+K is active"
  check "the recorded shortcut is saved" \
    stored_defaults_are ConfettiShortcutEnabled true ConfettiShortcutKeyCode 40 ConfettiShortcutModifiers 768
  local cheers_before; cheers_before=$(confetti_cheers)
  xdotool key ctrl+shift+k && sleep 1
  check "the recorded shortcut fires confetti" test "$(confetti_cheers)" -gt "$cheers_before"
  xdotool windowactivate --sync "$(settings_window)" key ctrl+q
  check "Ctrl+Q closes the settings window" wait_until 5 settings_gone
  # Waits until the icon is seen, however long a loaded machine takes to list the windows.
  check "the tray stays after the settings window closes" wait_until 30 launcher_stays_in_tray
}

# The keyboard alone, once the search field is clicked: Escape empties the search left
# from the feature pages, Down from a new search reaches its first match and the next
# Down the one after, Return goes into that page, where Space switches its first
# control. Had Escape left "file search" in the field, "file searchcal" would match
# nothing and the switch would stay as it was.
keyboard_walk_check() {
  check "the tray menu's Settings opens the settings window for the keyboard" wait_until 10 settings_shown
  sleep 1
  click_in_settings 118 26
  xdotool key Escape && xdotool type --delay 30 cal && sleep 0.4
  xdotool key Down && sleep 0.4
  shot 10-settings-keyboard-first-match # Calculator, ringed
  xdotool key Down Return && sleep 0.6
  shot 10-settings-keyboard-in-calendar # its "Show Calendar Events" switch ringed
  xdotool key space && sleep 0.6
  check "the keyboard alone switches the Calendar page's first control" stored_default_is calendar.isEnabled false
  xdotool key space && sleep 0.6
  check "and switches it back" stored_default_is calendar.isEnabled true
  xdotool key ctrl+q
  check "Ctrl+Q closes the settings window after the keyboard walk" wait_until 5 settings_gone
}

# ---- The feature settings pages ----
# Each page of the settings window's features, reached through the sidebar's search:
# a fixture ".ics"
# calendar, the fixture ignored applications (one picked and removed, leaving none picked), the hot corner switched on in its page
# and then opening the launcher, an ignore pattern added with Return, a search folder
# picked with the keys, and the clipboard shortcut recorded and reset. A page's column starts 236 points in, so a point of the
# page drawn alone (the view fixtures) lies 236 points further right in the window.
ignored_applications_are_terminal_only() {
  stored_default_has ClipboardHistoryIgnoredApplications Terminal &&
    ! stored_default_has ClipboardHistoryIgnoredApplications KeePassXC
}

feature_panes_check() {
  local calendars="$XDG_DATA_HOME/Kestrovane/Calendars"
  mkdir -p -m 0700 "$calendars"
  cp "$sources/Tests/Fixtures/Calendars/personal.ics" "$calendars/settings-fixture.ics"
  check "the tray menu's Settings opens the settings window again" wait_until 10 settings_shown
  sleep 1
  sidebar_pick calendar && sleep 1 && shot 09-settings-calendar
  click_in_settings 563 315 && sleep 1 # the Enabled Calendars row
  shot 09-settings-enabled-calendars
  click_in_settings 262 23 # Back
  sleep 0.5
  check "the calendar pages open and close without a binding loop" \
    sh -c '! grep -qF "Binding loop detected" "$0"' "$out/kestrovane.log"

  sidebar_pick clipboard && shot 09-settings-clipboard # two ignored applications
  click_in_settings 680 311 # the shortcut button: recording
  xdotool key ctrl+alt+h && sleep 1
  check "the recorded clipboard shortcut is saved" stored_default_is ClipboardHistoryShortcutModifiers 2304
  shot 09-settings-clipboard-recorded
  click_in_settings 781 311 # Reset
  check "Reset stores Shift+Super+V" \
    stored_defaults_are ClipboardHistoryShortcutKeyCode 9 ClipboardHistoryShortcutModifiers 4608
  shot 09-settings-clipboard-reset # the shortcut reads Shift+Super+V
  click_in_settings 563 578 # KeePassXC, the first ignored application
  shot 09-settings-clipboard-ignored-picked
  click_in_settings 341 682 # "-"
  check "\"-\" removes the picked ignored application" ignored_applications_are_terminal_only
  shot 09-settings-clipboard-ignored-removed # Terminal is left, not highlighted; "-" is dimmed
  click_in_settings 341 623 # "-" again, a row higher now, with nothing picked
  check "a second \"-\" removes nothing the user did not pick" ignored_applications_are_terminal_only

  sidebar_pick "hot corners"
  click_in_settings 798 242 # the helper's switch
  # The corner's menu opens on the current choice, Off: one Down is Top Left.
  click_in_settings 726 304 && xdotool key Down Return && sleep 0.6
  check "the hot corner is switched on in its page" \
    stored_defaults_are HotCornerHelperEnabled true HotCornerSelectedCorner '"topLeft"'
  shot 09-settings-hot-corners # its status reads "Active in Top Left · Last screen"
  # Moved the way a mouse moves it (XTest's relative motion): the hot corner follows the
  # pointer device's motion, which a warp (plain mousemove) does not make.
  xdotool mousemove 800 450 && sleep 0.7 && xdotool mousemove_relative -- -2000 -2000
  check "the hot corner opens the launcher" wait_until 5 panel_shown
  shot 06-hot-corner
  xdotool key Escape && wait_until 5 panel_hidden
  xdotool mousemove 800 450

  sidebar_pick audio && shot 09-settings-audio
  sidebar_pick "file search" && shot 09-settings-file-search
  click_in_settings 666 506 && xdotool type --delay 30 '*.bak' && xdotool key Return && sleep 0.6
  check "an ignore pattern is added with Return" stored_default_has fileSearch.ignorePatterns '*.bak'
  shot 09-settings-file-search-pattern
  # No desktop portal runs here: the settings' own chooser opens at home, "sea" picks the
  # folder it begins, Tab opens it and Return adds it.
  mkdir -p "$HOME/Search Here/Inner"
  click_in_settings 808 319 # the search scopes' "+"
  check "the search scopes' + opens the folder picker" wait_until 5 folder_picker_shown
  xdotool type --delay 30 sea && sleep 0.6
  xdotool key Tab && sleep 0.6
  shot 09-settings-folder-picker # the field reads ~/Search Here/, Inner listed below it
  xdotool key Return
  check "the folder picked with the keys is saved as a search scope" \
    wait_until 5 stored_default_has fileSearch.searchScopes "$HOME/Search Here"
  check "the folder picker closes once it has chosen" wait_until 5 folder_picker_gone
  shot 09-settings-file-search-scope-added

  xdotool windowactivate --sync "$(settings_window)" key ctrl+q
  check "Ctrl+Q closes the settings window after the feature pages" wait_until 5 settings_gone
  rm -f "$calendars/settings-fixture.ics"
}
folder_picker() { xdotool search --onlyvisible --name '^Choose a folder to include in File Search\.$' 2>/dev/null | head -1; }
folder_picker_shown() { [ -n "$(folder_picker)" ]; }
folder_picker_gone() { [ -z "$(folder_picker)" ]; }
# ---- end of the feature settings pages ----
