# Speed and memory on each scene-graph backend: start to tray icon, start to the
# panel's QML built (its debug line), the hot key twenty times (median and maximum),
# and the resident and anonymous memory after start and after 100 show, type and hide cycles,
# hidden and shown again. First as the launcher chooses by itself, then on the backend it
# did not choose (it says in its log when it takes the software one).
backends_group() {
  local chosen=opengl other=software
  measure_backend automatic
  if grep -q "using Qt Quick's software backend" "$out/measure-automatic.log"; then
    chosen=software other=opengl
  fi
  echo "measured (automatic): the launcher chose the $chosen backend" | tee -a "$out/timings.txt"
  measure_backend "$other"
}

measure_backend() { # QT_QUICK_BACKEND value; "automatic" leaves the choice to the launcher
  local backend=$1 sorted chosen_backend=()
  [ "$backend" = automatic ] || chosen_backend=(QT_QUICK_BACKEND="$backend")
  : > "$out/measure-$backend.log"
  check "($backend) the tray icon and the panel come" start_timed kestrovane "$out/measure-$backend.log" \
    launcher.panel.prepare run_in_background "$out/measure-$backend.log" \
    env KESTROVANE_LOG_LEVEL=debug "${chosen_backend[@]}" PATH="$out/bin" "$binary"
  echo "measured ($backend): process start to tray icon $tray_ms ms" | tee -a "$out/timings.txt"
  echo "measured ($backend): process start to panel ready $ready_ms ms" | tee -a "$out/timings.txt"
  sleep 1
  echo "measured ($backend): after start: $(memory_of "$app")" | tee -a "$out/timings.txt"
  sorted=($(hot_key_presses 20))
  echo "measured ($backend): hot key to panel shown and focused, median ${sorted[9]} ms, maximum ${sorted[19]} ms" |
    tee -a "$out/timings.txt"
  hot_key_presses 100 --type "ma ed" >/dev/null
  sleep 3 # the hidden panel returns its freed heap after two seconds
  echo "measured ($backend): after 100 cycles: $(memory_of "$app")" | tee -a "$out/timings.txt"
  xdotool key ctrl+space && wait_until 5 panel_shown && sleep 2
  echo "measured ($backend): after 100 cycles, shown: $(memory_of "$app")" | tee -a "$out/timings.txt"
  xdotool key Escape && wait_until 5 panel_hidden
  kill -TERM "$app" && wait "$app"
}
