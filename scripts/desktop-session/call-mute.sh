# Call mute: a stand-in for Slack's huddle window, read through the accessibility bus of a
# session bus started for this group; the heads-up display's texts are in the screenshots.
call_mute_group() {
  local fixture=${SLACK_FIXTURE:-$(built Tests/DesktopLiveTests/SlackHuddleFixture)}
  [ -x "$fixture" ] || { echo "skip call mute: $fixture is not built"; return; }
  local fixture_pid
  start_session_bus accessible || { echo "skip call mute: no dbus-daemon"; return; }
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$fixture" >"$out/slack-fixture.log" 2>&1 &
  fixture_pid=$!
  wait_until 10 xdotool search --name '^Huddle$' >/dev/null
  start_app
  wait_until 20 tray_icon_docked
  xdotool key ctrl+alt+super+m
  check "Ctrl+Alt+Super+M mutes the huddle" wait_until 10 grep -q 'button: Unmute' "$out/slack-fixture.log"
  sleep 0.3 && shot 10-call-mute-microphone-muted
  sleep 2 # the heads-up display goes away
  xdotool key ctrl+alt+super+m
  check "Ctrl+Alt+Super+M again unmutes it" wait_until 10 grep -q 'button: Mute$' "$out/slack-fixture.log"
  sleep 0.3 && shot 11-call-mute-microphone-on
  sleep 2
  accessibility false
  xdotool key ctrl+alt+super+m
  sleep 1 && shot 12-call-mute-access-required
  check "with accessibility off the huddle is left alone" test "$(grep -c button: "$out/slack-fixture.log")" -eq 2
  kill "$fixture_pid"
  quit_with kill -TERM "$app" >/dev/null
  stop_session_bus
}
