# First run: onboarding. A fresh settings folder: onboarding shows instead of the
# launcher, its steps are reached through the progress dots, skip (×), Alt+F4 and
# finishing all end it, and the next start shows none.
onboarding_group() {
  local saved_config=$XDG_CONFIG_HOME
  export XDG_CONFIG_HOME="$out/first-run/.config"
  mkdir -p "$XDG_CONFIG_HOME"
  onboarding_recorded() { stored_default_is onboarding.hasCompletedPermissions true; }
  forget_onboarding() { edit_defaults 'defaults.pop("onboarding.hasCompletedPermissions", None)'; }
  # The dots sit centred 555 points down the 620-point window: the current one 36 wide
  # with its padding, the others 18, four apart.
  pixel_of() { convert "$shots/$1.png" -crop "1x1+$2+$3" -format '%[hex:p{0,0}]' info:; } # shot, x, y
  setup_corner_shows_desktop() { # shot: its top-left corner pixel as the desktop's just left of it
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$(setup_window)")"
    [ "$(pixel_of "$1" $((X + 1)) $((Y + 1)))" = "$(pixel_of "$1" $((X - 4)) $((Y + 1)))" ]
  }
  click_dot() { # current step, step to show
    local x=$((259 + $2 * 22 + ($2 > $1 ? 18 : 0) + ($2 == $1 ? 18 : 9)))
    click_in_onboarding "$x" 555
  }

  start_app
  check "a first start shows onboarding" wait_until 20 onboarding_shown
  sleep 1 && shot onboarding-1-welcome
  xdotool getwindowgeometry "$(onboarding_window)" | tee "$out/onboarding-geometry.txt"
  click_dot 0 1 && sleep 1 && shot onboarding-2-calendar
  click_dot 1 2 && sleep 1 && shot onboarding-3-location
  click_dot 2 3 && sleep 1.5 && shot onboarding-4-music
  click_dot 3 0 && sleep 0.5
  xdotool key ctrl+space
  sleep 1
  check "Ctrl+Space during onboarding shows onboarding, not the launcher" sh -c '[ -n "$0" ]' "$(onboarding_window)"
  check "Ctrl+Space during onboarding opens no launcher" panel_hidden
  click_in_onboarding 576 44 # skip (×)
  check "skip closes onboarding" wait_until 5 onboarding_gone
  check "skip records onboarding as done" onboarding_recorded
  xdotool key ctrl+space
  check "after skipping Ctrl+Space opens the launcher" wait_until 10 panel_focused
  xdotool key Escape && wait_until 5 panel_hidden
  check "after skipping no shortcut setup is asked for" hud_gone
  check "SIGTERM quits after onboarding" quit_with kill -TERM "$app"

  start_app
  wait_until 20 tray_icon_docked
  sleep 1
  check "the next start shows no onboarding" onboarding_gone
  quit_with kill -TERM "$app" >/dev/null

  forget_onboarding
  start_app
  wait_until 20 onboarding_shown
  xdotool windowactivate --sync "$(onboarding_window)" key alt+F4
  check "Alt+F4 closes onboarding" wait_until 5 onboarding_gone
  check "Alt+F4 counts as skipping" onboarding_recorded
  xdotool key ctrl+space
  check "after Alt+F4 Ctrl+Space opens the launcher" wait_until 10 panel_focused
  xdotool key Escape && wait_until 5 panel_hidden
  quit_with kill -TERM "$app" >/dev/null

  forget_onboarding
  start_app
  wait_until 20 onboarding_shown
  sleep 0.5
  finish_onboarding
  check "finishing closes onboarding" onboarding_gone
  check "finishing records onboarding as done" onboarding_recorded
  check "finishing opens the shortcut setup" wait_until 10 setup_shown
  sleep 0.3 && shot onboarding-5-finished
  # No compositor runs here: the panel is cut to its rounded corners, so the desktop, not
  # the panel's dark ground, shows at its very corner.
  check "without a compositor the setup panel's corners show the desktop" setup_corner_shows_desktop onboarding-5-finished
  quit_with kill -TERM "$app" >/dev/null
  export XDG_CONFIG_HOME=$saved_config
}
