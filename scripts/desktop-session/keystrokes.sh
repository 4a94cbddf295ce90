# Keystroke to list drawn. Over 2,000 applications ("Tool N" and "Toil N"), twenty keys,
# each changing the list: "t" lists all 2,000, BackSpace the empty launcher. Per key, from
# the key press to the refreshed list's first frame (the launcher's "launcher.results.drawn"
# line), and the part of it after the debounced refresh arrived: the list's update and
# paint. Medians.
keystrokes_group() {
  local index name
  many_applications="$out/many-applications"
  mkdir -p "$many_applications/applications"
  for index in $(seq 1000); do
    for name in Tool Toil; do
      printf '[Desktop Entry]\nType=Application\nName=%s %s\nExec=true\n' "$name" "$index" \
        > "$many_applications/applications/org.example.$name$index.desktop"
    done
  done
  keystroke_to_list software
  keystroke_to_list opengl
}

keystroke_to_list() { # QT_QUICK_BACKEND value
  local backend=$1 keys=() results
  : > "$out/keystrokes-$backend.log"
  run_in_background "$out/keystrokes-$backend.log" env XDG_DATA_DIRS="$many_applications" KESTROVANE_LOG_LEVEL=debug \
    QT_QUICK_BACKEND="$backend" PATH="$out/bin" "$binary"
  wait_until 20 tray_icon_docked && wait_until 20 grep -q 'launcher.panel.prepare' "$out/keystrokes-$backend.log"
  sleep 2 # the index of 2,000 applications settles
  xdotool key ctrl+space && wait_until 5 panel_focused
  for index in $(seq 10); do keys+=(t BackSpace); done
  if results=$("$scripts/keystroke-latency" "$out/keystrokes-$backend.log" "${keys[@]}"); then
    echo "measured ($backend): keystroke to list drawn at 2,000 applications, median $(echo "$results" | awk '{print $1}' | sort -n | sed -n 10p) ms; of it the list's update and paint, median $(echo "$results" | awk '{print $2}' | sort -n | sed -n 10p) ms (largest $(echo "$results" | awk '{print $2}' | sort -n | tail -1) ms)" |
      tee -a "$out/timings.txt"
  else
    echo "FAIL keystroke to list drawn ($backend): $results"
    failures=$((failures + 1))
  fi
  xdotool key Escape && wait_until 5 panel_hidden
  kill -TERM "$app" && wait "$app"
}
