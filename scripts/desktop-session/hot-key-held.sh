# Another program already holds Ctrl+Space: the hot key is reported unavailable.
hot_key_held_group() {
  hold_ctrl_space "$out/rival.log"
  start_app
  wait_until 20 tray_icon_docked
  xdotool key ctrl+space
  sleep 1 # time enough for the panel to show, were the key ours
  check "with Ctrl+Space held elsewhere the launcher does not open" panel_hidden
  open_tray_menu
  shot 09-tray-menu-hot-key-unavailable
  xdotool key Escape
  kill "$rival"
  check "SIGINT quits through the quit path" quit_with kill -INT "$app"
}
