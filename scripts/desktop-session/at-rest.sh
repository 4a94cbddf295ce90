# At rest and at start, beside a minimal Qt Quick tray program. Per backend: the
# launcher's CPU time and main-thread wake-ups over 10 s hidden and 10 s shown and idle,
# and its resident and anonymous memory; then the same for kestrovane-minimal-quick-tray
# (Benchmarks/MinimalQuickTray), started the same way, with start to tray icon and to
# panel ready for both. Wake-ups are the main thread's context switches: each is the
# event loop leaving its wait.
at_rest_group() {
  rest_and_start software
  rest_and_start opengl
}

minimal_tray=${MINIMAL_TRAY:-$(built Benchmarks/kestrovane-minimal-quick-tray)}
process_counters() { # pid: CPU ticks of the process, context switches of its main thread
  echo "$(awk '{print $14 + $15}' "/proc/$1/stat") $(awk '/ctxt_switches/ {sum += $2} END {print sum}' "/proc/$1/task/$1/status")"
}
rest_activity() { # pid, what: CPU milliseconds and wake-ups a second over 10 s
  local cpu_before wakes_before cpu_after wakes_after
  read -r cpu_before wakes_before < <(process_counters "$1")
  sleep 10
  read -r cpu_after wakes_after < <(process_counters "$1")
  echo "measured ($backend): $2: CPU $(( (cpu_after - cpu_before) * 1000 / $(getconf CLK_TCK) )) ms in 10 s, $(( (wakes_after - wakes_before) / 10 )) main-thread wake-ups a second" |
    tee -a "$out/timings.txt"
}
rest_and_start() { # QT_QUICK_BACKEND value
  local backend=$1 minimal
  : > "$out/rest-$backend.log"
  check "($backend) the launcher's tray icon and panel come" start_timed kestrovane "$out/rest-$backend.log" \
    launcher.panel.prepare run_in_background "$out/rest-$backend.log" \
    env KESTROVANE_LOG_LEVEL=debug QT_QUICK_BACKEND="$backend" PATH="$out/bin" "$binary"
  echo "measured ($backend): launcher: start to tray icon $tray_ms ms" | tee -a "$out/timings.txt"
  echo "measured ($backend): launcher: start to panel ready $ready_ms ms" | tee -a "$out/timings.txt"
  sleep 3 # start-up work settles
  rest_activity "$app" "launcher hidden"
  xdotool key ctrl+space && wait_until 5 panel_focused
  sleep 5 # past the caret's settle time
  rest_activity "$app" "launcher shown and idle"
  echo "measured ($backend): launcher shown: $(memory_of "$app")" | tee -a "$out/timings.txt"
  xdotool key Escape && wait_until 5 panel_hidden
  kill -TERM "$app" && wait "$app"

  if [ ! -x "$minimal_tray" ]; then
    echo "skip minimal tray program: build the target kestrovane-minimal-quick-tray"
    return
  fi
  : > "$out/minimal-$backend.log"
  check "($backend) the minimal program's tray icon and panel come" start_timed kestrovane-minimal-quick-tray \
    "$out/minimal-$backend.log" "panel ready" run_in_background "$out/minimal-$backend.log" \
    env QT_QUICK_BACKEND="$backend" "$minimal_tray"
  minimal=$app
  echo "measured ($backend): minimal tray: start to tray icon $tray_ms ms" | tee -a "$out/timings.txt"
  echo "measured ($backend): minimal tray: start to panel ready $ready_ms ms" | tee -a "$out/timings.txt"
  sleep 3
  rest_activity "$minimal" "minimal tray hidden"
  kill -TERM "$minimal" && wait "$minimal"
  run_in_background "$out/minimal-$backend.log" env QT_QUICK_BACKEND="$backend" "$minimal_tray" --shown
  minimal=$app
  sleep 3
  rest_activity "$minimal" "minimal tray shown and idle"
  echo "measured ($backend): minimal tray shown: $(memory_of "$minimal")" | tee -a "$out/timings.txt"
  kill -TERM "$minimal" && wait "$minimal"
}
