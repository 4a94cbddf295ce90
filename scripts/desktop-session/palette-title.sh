# Down, then Ctrl+K: the action palette is titled with the row the list highlights. The
# launcher runs with its accessibility on, on a session bus started for this group, and
# both titles are read from its accessible tree: the result row in the "selected" state
# (the state that draws its highlight) and the palette's menu, named after its title.
palette_title_group() {
  [ -x "$out/accessible-tree" ] ||
    { echo "FAIL palette title: cannot build the accessibility reader (libatspi2.0-dev)"; failures=$((failures + 1)); return; }
  local highlighted title
  start_session_bus accessible || { echo "skip palette title: no dbus-daemon"; return; }
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  wait_until 20 tray_icon_docked
  accessible() { # role, state: the name of the first showing accessible of that role in that state
    timeout 10 "$out/accessible-tree" "$app" | awk -F'\t' -v role="$1" -v state="$2" \
      '$1 == role && $2 ~ state && $2 ~ /showing/ { print $3; exit }'
  }
  xdotool key ctrl+space && wait_until 5 panel_focused
  sleep 0.5 # the list is drawn
  xdotool key Down
  sleep 0.4
  highlighted=$(accessible "list item" selected)
  xdotool key ctrl+k
  sleep 0.4
  shot 13a-palette-of-the-highlighted-row
  title=$(accessible "popup menu" "")
  echo "palette title: '$title', highlighted row: '$highlighted'" >>"$out/timings.txt"
  check "Down then Ctrl+K: the palette's title is the highlighted row's" test -n "$title" -a "$title" = "$highlighted"
  xdotool key Escape Escape && wait_until 5 panel_hidden
  quit_with kill -TERM "$app" >/dev/null
  stop_session_bus
}
