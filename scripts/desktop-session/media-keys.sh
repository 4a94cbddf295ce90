# Media-key forwarding: with Spotify selected, the next key reaches a stand-in Spotify
# player. The settings go back as they were.
media_keys_group() {
  local player=${SPOTIFY_FIXTURE:-$(built Tests/DesktopLiveTests/FakeSpotifyPlayer)}
  [ -x "$player" ] || { echo "skip media keys: $player is not built"; return; }
  local player_pid defaults="$XDG_CONFIG_HOME/kestrovane/defaults.json"
  start_session_bus || { echo "skip media keys: no dbus-daemon"; return; }
  "$player" >"$out/spotify-fixture.log" 2>&1 &
  player_pid=$!
  wait_until 10 grep -q ready "$out/spotify-fixture.log"
  cp "$defaults" "$out/defaults-before-media-keys.json"
  edit_defaults 'defaults.update({"MediaKeyForwarding.isEnabled": True,
                                  "MediaKeyForwarding.selectedApplication": "com.spotify.client"})'
  start_app
  wait_until 20 tray_icon_docked
  xdotool key XF86AudioNext
  check "XF86AudioNext calls Next on the selected player" wait_until 10 grep -q 'called Next' "$out/spotify-fixture.log"
  check "Kestrovane shows as a playing MPRIS player while it forwards" \
    sh -c "gdbus call --session --dest org.mpris.MediaPlayer2.kestrovane --object-path /org/mpris/MediaPlayer2 \
      --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player PlaybackStatus | grep -q Playing"
  kill "$player_pid"
  quit_with kill -TERM "$app" >/dev/null
  cp "$out/defaults-before-media-keys.json" "$defaults"
  stop_session_bus
}
