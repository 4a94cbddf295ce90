# Shortcut setup on GNOME: the arrow into the desktop's Settings. On GNOME, with the
# rival holding Ctrl+Space, the setup reads the desktop's Settings through the
# accessibility bus: a stand-in gnome-control-center on PATH (the build's
# KeyboardSettingsFixture, a Qt window with GNOME Settings' labels under that name on
# the bus) prints where its controls are. The arrow points at the Keyboard page's row,
# then the dialog's section, then the shortcut row holding Ctrl+Space, then Close.
# Once with a compositor (the overlay translucent) and once without (shaped to its
# strokes); each from a home of its own through onboarding.
shortcut_arrow_group() {
  local keyboard_settings_fixture
  keyboard_settings_fixture=$(realpath -m "${KEYBOARD_SETTINGS_FIXTURE:-$(built Tests/DesktopLiveTests/KeyboardSettingsFixture)}")
  if [ ! -x "$keyboard_settings_fixture" ]; then
    echo "skip shortcut arrow: no $keyboard_settings_fixture (build KeyboardSettingsFixture)"
    return
  fi
  if command -v xcompmgr >/dev/null; then shortcut_arrow_check compositor; else echo "skip shortcut arrow: no xcompmgr"; fi
  shortcut_arrow_check plain
}

shortcut_arrow_check() { # compositor or plain: the shots' suffix
  local form=$1 compositor saved_arrow_config=$XDG_CONFIG_HOME settings_log="$out/keyboard-settings-$1.log"
  start_session_bus accessible || { echo "skip shortcut arrow: no dbus-daemon"; return; }
  export XDG_CONFIG_HOME="$out/home/.config-arrow-$form"
  mkdir -p "$XDG_CONFIG_HOME"
  rm -f "$out/bin/gnome-control-center"
  printf '#!/bin/sh\necho $$ >"%s.pid"\nQT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "%s" >"%s" 2>&1\n' \
    "$settings_log" "$keyboard_settings_fixture" "$settings_log" > "$out/bin/gnome-control-center"
  chmod +x "$out/bin/gnome-control-center"
  if [ "$form" = compositor ]; then
    xcompmgr >"$out/xcompmgr.log" 2>&1 &
    compositor=$!
    sleep 1 # xcompmgr has claimed the screen's compositing selection
  fi
  frame_of() { # a control's last printed frame: x y width height
    grep -F "$1: " "$settings_log" 2>/dev/null | tail -1 | sed 's/.*: //'
  }
  click_control() { # the centre of a control the stand-in printed
    local x y width height
    read -r x y width height <<< "$(frame_of "$1")"
    xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1
  }
  arrow_window() { xdotool search --onlyvisible --name '^Kestrovane guide$' 2>/dev/null | head -1; }
  arrow_reaches() { # the overlay covers the control's centre
    local x y width height ox oy ow oh window
    window=$(arrow_window) && [ -n "$window" ] || return 1
    read -r x y width height <<< "$(frame_of "$1")"
    [ -n "$x" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ox=$X oy=$Y ow=$WIDTH oh=$HEIGHT
    [ $((x + width / 2)) -ge "$ox" ] && [ $((x + width / 2)) -lt $((ox + ow)) ] &&
      [ $((y + height / 2)) -ge "$oy" ] && [ $((y + height / 2)) -lt $((oy + oh)) ]
  }
  stand_in_shown() { [ -n "$(frame_of 'View and Customize Shortcuts')" ]; }
  guides_to() { # the card's title, then the control the arrow points at
    setup_shows "$1" && arrow_reaches "$2"
  }
  hold_ctrl_space "$out/rival-arrow-$form.log"
  XDG_CURRENT_DESKTOP=GNOME QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  wait_until 20 onboarding_shown
  sleep 0.5
  finish_onboarding
  wait_until 10 setup_shown
  click_in_setup 180 446 # "Set up keyboard shortcut": opens the stand-in Settings
  check "($form) the stand-in Settings opens" wait_until 10 stand_in_shown
  check "($form) the arrow points at the Keyboard page's shortcuts row" \
    wait_until 10 guides_to "Open the keyboard shortcuts" "View and Customize Shortcuts"
  sleep 0.5 && shot "arrow-1-keyboard-row-$form"
  click_control "View and Customize Shortcuts"
  check "($form) in the dialog the arrow points at the holder's section" \
    wait_until 10 guides_to "Select the highlighted section" "Custom Shortcuts"
  sleep 0.5 && shot "arrow-2-section-$form"
  click_control "Custom Shortcuts"
  check "($form) in the section the arrow points at the row with Ctrl+Space" \
    wait_until 10 guides_to "Turn off this shortcut" "Rival launcher   Ctrl+Space"
  sleep 0.5 && shot "arrow-3-shortcut-row-$form"
  xdotool key BackSpace # the row now reads Disabled
  kill "$rival"
  check "($form) with the shortcut released the arrow points at Close" \
    wait_until 10 guides_to "Finish in Settings" "Close"
  sleep 0.5 && shot "arrow-4-close-$form"
  quit_with kill -TERM "$app" >/dev/null
  kill "$(cat "$settings_log.pid")"
  [ -n "${compositor:-}" ] && kill "$compositor"
  stop_session_bus
  rm -f "$out/bin/gnome-control-center"
  export XDG_CONFIG_HOME=$saved_arrow_config
}
