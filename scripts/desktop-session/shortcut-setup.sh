# Shortcut setup. The setup opens by finishing onboarding, from a home of its own (the settings'
# "Set up" opens the same panel), while the rival program holds Ctrl+Space. Openbox's
# Settings cannot be read, so "Set up keyboard shortcut" checks the key: the page
# says another program holds it (X does not say which) and, Openbox having no keyboard
# settings, offers none; Return on its first button checks again, and the rival gone,
# the setup takes the key at once. The texts shown are read from the accessible tree, on a session bus
# started for this group. A compositor runs for this group alone, so the confetti of
# the first press is drawn.
shortcut_setup_group() {
  local compositor saved_setup_config=$XDG_CONFIG_HOME
  xcompmgr -d "$display" >"$out/xcompmgr.log" 2>&1 &
  compositor=$!
  start_session_bus accessible || { echo "skip shortcut setup: no dbus-daemon"; kill "$compositor"; return; }
  export XDG_CONFIG_HOME="$out/home/.config-shortcut-setup"
  mkdir -p "$XDG_CONFIG_HOME"
  setup_size_is() { xdotool getwindowgeometry "$(setup_window)" 2>/dev/null | grep -q "Geometry: $1\$"; }
  confetti_shown() { # the overlay: a window of ours covering the whole screen
    local window
    for window in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
      xdotool getwindowgeometry "$window" | grep -q 'Geometry: 1600x900$' && return
    done
    return 1
  }
  hold_ctrl_space "$out/rival-setup.log"
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  wait_until 20 onboarding_shown
  sleep 0.5
  finish_onboarding
  check "finishing onboarding opens the shortcut setup panel" wait_until 10 setup_shown
  check "the setup opens on its 360 by 520 introduction" setup_size_is 360x520
  sleep 0.5 && shot setup-1-introduction
  click_in_setup 180 446 # "Set up keyboard shortcut"
  check "with the rival holding Ctrl+Space the setup shows a 320 by 470 card" wait_until 5 setup_size_is 320x470
  check "the card says to free the key and who holds it" wait_until 5 setup_shows "Free up Ctrl+Space"
  check "the card says another program holds it" grep -qF "Another program uses Ctrl+Space" \
    "$out/setup-accessible-tree.txt"
  check "no keyboard settings are offered, as Openbox has none" \
    sh -c '! grep -qF -e "Open keyboard settings" -e "Open your desktop’s Settings" "$0"' "$out/setup-accessible-tree.txt"
  shot setup-2-free-up-ctrl-space
  xdotool key Return # the page's first button, "I’m done — check shortcut"
  check "checking again while the rival holds the key keeps the card" wait_until 5 setup_shows "Free up Ctrl+Space"
  check "and no error points at a menu Openbox does not have" \
    sh -c '! grep -qF "no keyboard settings" "$0"' "$out/setup-accessible-tree.txt"
  shot setup-3-checked-again
  kill "$rival"
  check "with the rival gone the setup takes Ctrl+Space and asks for it" \
    wait_until 5 setup_shows "Press Ctrl+Space. Give it a try."
  sleep 0.3 && shot setup-4-press-ctrl-space
  xdotool key ctrl+space
  check "Ctrl+Space then opens the launcher" wait_until 5 panel_shown
  check "and fires confetti over the screen" wait_until 5 confetti_shown
  sleep 0.4 && shot setup-5-launcher-and-confetti
  check "and closes the setup" wait_until 5 setup_gone
  xdotool key Escape && wait_until 5 panel_hidden
  quit_with kill -TERM "$app" >/dev/null
  kill "$compositor"
  stop_session_bus
  export XDG_CONFIG_HOME=$saved_setup_config
}
