# A Wayland session. GNOME's compositor, mutter, runs headless with XWayland: the
# launcher, started without QT_QPA_PLATFORM, must draw through XWayland, and a second
# start (what GNOME's keyboard shortcut runs) must bring its panel up focused over a
# native Wayland window, with the start's activation token on it. GNOME's settings daemon, which runs that shortcut,
# cannot run here; the binding it reads is covered by the tests. (Weston's XWayland
# window manager ignores activation requests, so it cannot stand in.) A headless mutter
# has no screenshot service: the screenshots are the panel window's own pixels, read
# from XWayland, black where the panel is transparent.
wayland_group() {
  local runtime="$out/wayland-runtime" bus bus_pid compositor xwayland_display saved_display=${DISPLAY:-} token window
  local times status wayland_window
  mkdir -m 0700 "$runtime"
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || { check "a session bus for mutter" false; return; }
  bus_pid=${bus##*$'\n'}
  XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*} mutter --wayland --headless \
    --virtual-monitor 1600x900 --wayland-display=wayland-kestrovane --sm-disable >"$out/mutter.log" 2>&1 &
  compositor=$!
  wait_until 20 grep -q "Using public X11 display" "$out/mutter.log"
  xwayland_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$out/mutter.log" | head -1)
  XAUTHORITY=$(ls "$runtime"/.mutter-Xwaylandauth.* | head -1)
  export DISPLAY=$xwayland_display XAUTHORITY
  # The session's environment, as the desktop gives it to the programs it starts.
  local on_wayland=(env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-kestrovane
    XDG_SESSION_TYPE=wayland PATH="$out/bin")
  # Without a window import would wait for one to be clicked.
  panel_shot() { local shown; shown=$(visible_panel) && [ -n "$shown" ] && import -window "$shown" "$shots/$1.png"; }
  # The bounds below hold on a loaded machine; each wait ends as soon as what it waits for comes.
  KESTROVANE_LOG_LEVEL=debug "${on_wayland[@]}" "$binary" >>"$out/kestrovane-wayland.log" 2>&1 &
  app=$!
  check "on Wayland the launcher starts and waits for later starts" \
    wait_until 60 test -S "$runtime/kestrovane/deep-links.socket"
  # The second start is timed from a launcher that has built its panel, as at the hot key.
  wait_until 60 grep -q 'launcher.panel.prepare' "$out/kestrovane-wayland.log"
  # A native Wayland window holds the focus when the second start comes: its protocol log
  # tells when the compositor has configured it with a state (activated), so a window
  # mapped late cannot take the focus from the panel afterwards.
  "${on_wayland[@]}" GDK_BACKEND=wayland WAYLAND_DEBUG=1 zenity --info --text "A Wayland window" \
    >"$out/zenity.log" 2>&1 &
  wayland_window=$!
  wait_until 30 grep -qE 'xdg_toplevel@[0-9]+\.configure\([0-9]+, [0-9]+, array\[[1-9]' "$out/zenity.log"
  token="kestrovane-check-$$_TIME0"
  "${on_wayland[@]}" DESKTOP_STARTUP_ID="$token" "$binary" >>"$out/kestrovane-wayland.log" 2>&1
  check "a second start on Wayland shows the panel through XWayland, focused" wait_until 30 panel_focused
  window=$(visible_panel)
  check "the panel carries the second start's activation token" \
    sh -c "xprop -id '$window' _NET_STARTUP_ID | grep -qF '\"$token\"'"
  rm -f "$out/marker-ran"
  xdotool type --delay 40 "marker"
  sleep 0.6 && panel_shot wayland-1-typed
  xdotool key Return
  check "typing on Wayland reaches the search field" wait_until 30 test -e "$out/marker-ran"
  check "the chosen result hides the panel" wait_until 30 panel_hidden
  "${on_wayland[@]}" "$binary" >>"$out/kestrovane-wayland.log" 2>&1
  wait_until 30 panel_focused && sleep 0.4 && panel_shot wayland-2-home
  xdotool key Escape
  check "Escape hides the panel on Wayland" wait_until 30 panel_hidden
  times=$("${on_wayland[@]}" "$scripts/hot-key-latency" --run 5 "$binary" | sort -n)
  check "five second starts each bring the panel up focused" test "$(echo "$times" | grep -c .)" -eq 5
  echo "measured: Wayland second start to focused panel, median of 5: $(echo "$times" | sed -n 3p) ms" |
    tee -a "$out/timings.txt"
  kill -TERM "$app"
  wait "$app"; status=$?
  check "SIGTERM quits the launcher on Wayland" test "$status" -eq 0 -a ! -e "$runtime/kestrovane/deep-links.socket"
  kill "$wayland_window" "$compositor" "$bus_pid" 2>/dev/null
  export DISPLAY=$saved_display
  unset XAUTHORITY
}
