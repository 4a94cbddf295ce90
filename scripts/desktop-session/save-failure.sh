# A folder where the settings file should be: saving fails, the heads-up display says
# so once, and the launcher keeps working. A folder found at start is moved aside
# like any unreadable file, so this one takes the file's place while the launcher runs.
# Then the data folder on a full disk: the clipboard history is told once, and is
# saved whole once there is room again.
save_failure_group() {
  local settings="$XDG_CONFIG_HOME/kestrovane/defaults.json"
  start_app
  wait_until 20 tray_icon_docked
  mv "$settings" "$out/defaults-before-folder.json"
  mkdir "$settings"
  check "with a folder in place of the settings file the launcher runs a command" run_marker
  check "the heads-up display says the settings could not be saved" wait_until 10 hud_shown
  shot 10-save-failure
  check "the save failure is told once" test "$(save_failures_told)" -eq 1
  wait_until 10 hud_gone
  check "the launcher keeps working after a failed save" run_marker
  sleep 1 # time enough for a second message, were there one
  check "a second failed save for the same reason is not told again" test "$(save_failures_told)" -eq 1
  check "the folder in the way is left alone" test -d "$settings"
  rmdir "$settings"
  check "SIGTERM quits through the quit path after failed saves" quit_with kill -TERM "$app"
  check "quitting writes the settings kept in memory" test -s "$settings"
  full_disk_check
}

# The data folder is a 64 KiB file system, so copies of 2 KiB texts fill it about
# halfway through; it is then made larger, as when the user frees space.
full_disk_check() {
  local owner=${CLIPBOARD_OWNER:-$(built Tests/PlatformTests/KestrovaneClipboardOwner)}
  [ -x "$owner" ] || { echo "FAIL full disk: build the target KestrovaneClipboardOwner"; failures=$((failures + 1)); return; }
  local data="$XDG_DATA_HOME/Kestrovane" history="$XDG_DATA_HOME/Kestrovane/clipboard-history.json"
  mkdir -p "$data"
  if ! mount -t tmpfs -o size=64k,mode=0700 tmpfs "$data" 2>"$out/full-disk-mount.log"; then
    echo "SKIP full disk: a small file system cannot be mounted here ($(cat "$out/full-disk-mount.log"))"
    return
  fi
  logged_before=$(wc -l <"$out/kestrovane.log")
  start_app
  wait_until 20 tray_icon_docked
  local copies index filler told_at=0
  filler=$(head -c 2048 /dev/zero | tr '\0' x)
  exec {copies}> >("$owner" >"$out/full-disk-owner.log" 2>&1)
  copied() { wc -l <"$out/full-disk-owner.log"; }
  copy_text() { # waits for the helper's answer and the launcher's next poll
    local before; before=$(copied)
    echo "text $1 $filler" >&"$copies"
    wait_until 5 test "$(copied)" -gt "$before"
    sleep 1.2
  }
  for index in $(seq 1 40); do
    copy_text "copy $index"
    if [ "$told_at" -eq 0 ] && [ "$(full_disk_told)" -ge 1 ]; then
      told_at=$index
      check "a full disk is told in the heads-up" wait_until 5 hud_shown
      shot 10-full-disk
    fi
  done
  check "the full disk is told" test "$told_at" -gt 0
  check "the full disk is told once" test "$(full_disk_told)" -eq 1
  check "the history file on the full disk stays whole" history_holds_fewer_than 40
  mount -o remount,size=4m "$data"
  copy_text "copy 41"
  check "with room again the next copy saves every copy kept" history_holds 41
  check "SIGTERM quits after the full disk" quit_with kill -TERM "$app"
  exec {copies}>&-
  start_app
  wait_until 20 tray_icon_docked
  xdotool key shift+super+v
  check "after a restart the clipboard history opens" wait_until 10 panel_focused
  sleep 0.5 && shot 10-full-disk-after-restart
  xdotool key Escape && wait_until 5 panel_hidden
  check "SIGTERM quits the restarted launcher" quit_with kill -TERM "$app"
  check "the restarted launcher kept every copy" history_holds 41
  umount "$data"
}

history_entries() { python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))))' "$history"; }
history_holds() { [ "$(history_entries)" -eq "$1" ]; }
history_holds_fewer_than() { [ "$(history_entries)" -lt "$1" ]; }
full_disk_told() { # since the launcher started on the full disk
  tail -n +"$((logged_before + 1))" "$out/kestrovane.log" |
    grep -c 'Told the user: Clipboard history could not be saved: the disk is full.'
}
save_failures_told() { grep -c 'Told the user: Settings could not be saved: ' "$out/kestrovane.log"; }
run_marker() { # runs the fixture application from the panel, which saves usage and query history
  rm -f "$out/marker-ran"
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "marker"
  sleep 0.5
  xdotool key Return
  wait_until 10 test -f "$out/marker-ran"
}
