# Calendar: a fixture calendar file holds a Google Meet call starting in two minutes
# and a stand-in browser is the meeting browser. A session bus of this group's own has
# no calendar server on it, so the launcher reads the ".ics" folder.
calendar_group() {
  local calendars="$XDG_DATA_HOME/Kestrovane/Calendars"
  start_session_bus || { echo "skip calendar: no dbus-daemon"; return; }
  mkdir -p -m 0700 "$calendars"
  cat > "$calendars/work.ics" <<CALENDAR
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Kestrovane//desktop-session-check//EN
X-WR-CALNAME:Work
BEGIN:VEVENT
UID:design-review@desktop-session-check
DTSTAMP:$(date -u +%Y%m%dT%H%M%SZ)
DTSTART:$(date -u -d '+2 minutes' +%Y%m%dT%H%M%SZ)
DTEND:$(date -u -d '+32 minutes' +%Y%m%dT%H%M%SZ)
SUMMARY:Design Review
LOCATION:https://meet.google.com/abc-defg-hij
END:VEVENT
END:VCALENDAR
CALENDAR
  printf '[Desktop Entry]\nType=Application\nName=Meeting Browser\nExec=%s %%u\n' "$out/browser" \
    > "$XDG_DATA_HOME/applications/org.example.Browser.desktop"
  printf '#!/bin/sh\necho "$@" > "%s/browser-ran"\n' "$out" > "$out/browser" && chmod +x "$out/browser"
  edit_defaults 'defaults.update({"calendar.meetingBrowserBundleID": "org.example.Browser.desktop"})'
  browser_opened_meeting() { [ "$(cat "$out/browser-ran" 2>/dev/null)" = "https://meet.google.com/abc-defg-hij" ]; }
  start_app
  wait_until 20 tray_icon_docked
  # Today's events are read off the main thread and join the list when they arrive;
  # the list the next show starts from has them, selected from the top.
  xdotool key ctrl+space && wait_until 10 panel_focused
  sleep 1.5
  shot 20-calendar-events-arrived
  xdotool key Escape && wait_until 5 panel_hidden
  xdotool key ctrl+space && wait_until 5 panel_focused
  sleep 0.5
  shot 21-calendar-pinned-meeting
  xdotool key Return
  check "Return on the empty launcher joins the pinned meeting in the meeting browser" wait_until 10 browser_opened_meeting
  wait_until 5 panel_hidden
  rm -f "$out/browser-ran"
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "my schedule"
  sleep 0.5
  xdotool key Return
  sleep 1.5 # the schedule is read off the main thread
  shot 22-calendar-my-schedule
  xdotool key Return
  check "My Schedule lists the meeting first and Return joins it" wait_until 10 browser_opened_meeting
  quit_with kill -TERM "$app" >/dev/null
  stop_session_bus
}
