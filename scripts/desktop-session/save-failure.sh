# A folder where the settings file should be: saving fails, the heads-up display says
# so once, and the launcher keeps working. A folder found at start is moved aside
# like any unreadable file, so this one takes the file's place while the launcher runs.
save_failure_group() {
  local settings="$XDG_CONFIG_HOME/kestrovane/defaults.json"
  start_app
  wait_until 20 tray_icon_docked
  mv "$settings" "$out/defaults-before-folder.json"
  mkdir "$settings"
  check "with a folder in place of the settings file the launcher runs a command" run_marker
  check "the heads-up display says the settings could not be saved" wait_until 10 hud_shown
  shot 10-save-failure
  check "the save failure is told once" test "$(save_failures_told)" -eq 1
  wait_until 10 hud_gone
  check "the launcher keeps working after a failed save" run_marker
  sleep 1 # time enough for a second message, were there one
  check "a second failed save for the same reason is not told again" test "$(save_failures_told)" -eq 1
  check "the folder in the way is left alone" test -d "$settings"
  rmdir "$settings"
  check "SIGTERM quits through the quit path after failed saves" quit_with kill -TERM "$app"
  check "quitting writes the settings kept in memory" test -s "$settings"
}

save_failures_told() { grep -c 'Told the user: Kestrovane could not save its settings: ' "$out/kestrovane.log"; }
run_marker() { # runs the fixture application from the panel, which saves usage and query history
  rm -f "$out/marker-ran"
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "marker"
  sleep 0.5
  xdotool key Return
  wait_until 10 test -f "$out/marker-ran"
}
