hud_clear_of_left_edge() { # the capsule's window starts right of the screen's first tenth
  local x
  x=$(xdotool getwindowgeometry "$(visible_hud)" | sed -n 's/.*Position: \([0-9]*\),.*/\1/p')
  [ -n "$x" ] && [ "$x" -gt 160 ]
}

# Another program already holds Ctrl+Space: the hot key is reported unavailable, the log
# warns, and the heads-up (this session has no notification service) says what to do.
# Then Openbox's own key binding holds it: the warning and the heads-up name Openbox
# and its configuration file.
hot_key_held_group() {
  local openbox_config="$XDG_CONFIG_HOME/openbox/rc.xml"
  hold_ctrl_space "$out/rival.log"
  start_app
  wait_until 20 tray_icon_docked
  check "the log warns that another program holds Ctrl+Space" wait_until 10 grep -qF \
    'warning shortcuts: Ctrl+Space could not be taken for the launcher: another program holds it' "$out/kestrovane.log"
  check "the heads-up says who holds the hot key and what to do" wait_until 10 hud_shown
  check "the first heads-up stands under the tray icon or the screen's middle, not at its left edge" \
    hud_clear_of_left_edge
  check "the heads-up tells it once" grep -qF \
    'Told the user: Ctrl+Space is taken by another program. Quit the program that holds it, or run Shortcut setup in Kestrovane’s Settings → General.' \
    "$out/kestrovane.log"
  shot 09a-hot-key-taken-heads-up
  wait_until 10 hud_gone
  xdotool key ctrl+space
  sleep 1 # time enough for the panel to show, were the key ours
  check "with Ctrl+Space held elsewhere the launcher does not open" panel_hidden
  open_tray_menu
  shot 09-tray-menu-hot-key-unavailable
  xdotool key Escape
  kill "$rival"
  check "SIGINT quits through the quit path" quit_with kill -INT "$app"

  mkdir -p "$(dirname "$openbox_config")"
  sed 's|<keyboard>|<keyboard><keybind key="C-space"><action name="Execute"><command>true</command></action></keybind>|' \
    /etc/xdg/openbox/rc.xml >"$openbox_config"
  openbox --reconfigure
  sleep 0.5 # Openbox grabs its keys again
  start_app
  wait_until 20 tray_icon_docked
  check "the log names Openbox's key binding as the holder" wait_until 10 grep -qF \
    'Ctrl+Space could not be taken for the launcher: Openbox holds it (~/.config/openbox/rc.xml)' "$out/kestrovane.log"
  check "the heads-up names Openbox and where to free the key" wait_until 10 grep -qF \
    'Told the user: Ctrl+Space is taken by Openbox. Remove its key binding from ~/.config/openbox/rc.xml' \
    "$out/kestrovane.log"
  wait_until 5 hud_shown
  shot 09b-hot-key-taken-by-openbox
  rm -f "$openbox_config"
  openbox --reconfigure
  check "SIGTERM quits through the quit path" quit_with kill -TERM "$app"
}
