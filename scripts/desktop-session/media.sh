# Media, on a session bus of this group's own: a fake "spotify" MPRIS player plays
# "Intro", its artwork served on 127.0.0.1; the empty launcher reads it and selects its
# playback, Ctrl+K lists the media actions, and their Pause reaches the player's PlayPause.
# Without a sound server there are no output rows, so Pause follows "Open Spotify".
media_group() {
  local fake_player player server server_port
  fake_player=$(realpath -m "${FAKE_PLAYER:-$(built Tests/PlatformTests/kestrovane-fake-mpris-player)}")
  if [ ! -x "$fake_player" ] || ! start_session_bus; then
    echo "FAIL media: build the target kestrovane-fake-mpris-player and install dbus (dbus-daemon)"
    failures=$((failures + 1))
    return
  fi
  serve_folder "$sources/Tests/Fixtures/Views" "$out/artwork-server.log"
  "$fake_player" spotify "Intro" "The xx" \
    "http://127.0.0.1:$server_port/now-playing-artwork.png" "$out/mpris-calls.txt" >"$out/fake-player.log" 2>&1 &
  player=$!
  check "the fake player is on the media bus" wait_until 10 grep -q ready "$out/fake-player.log"
  start_app
  wait_until 20 tray_icon_docked
  xdotool key ctrl+space && wait_until 10 panel_focused
  sleep 2.5 # the first reading arrives; the panel reads the player every 2 s
  shot 10-media-empty-launcher
  check "the now-playing card fetches the player's artwork" grep -q 'GET /now-playing-artwork.png' "$out/artwork-server.log"
  xdotool key ctrl+k
  sleep 0.3
  shot 11-media-actions
  xdotool key Down Return
  check "the palette's Pause calls the player's PlayPause" wait_until 5 grep -qx PlayPause "$out/mpris-calls.txt"
  sleep 2.5 # the status and the next reading
  shot 12-media-paused
  check "SIGTERM quits the launcher on the media bus" quit_with kill -TERM "$app"
  kill "$player" "$server"
  stop_session_bus
}
