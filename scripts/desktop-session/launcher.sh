# The launcher from its start: the hot key, typing and running, the scene, commands that
# cannot run, a native extension, files, inline answers, tracking and the camera; then
# the warm hot key, the deep link, the command line and the quit, and a relaunch that
# restores the moved panel's frame.
launcher_group() {
  # A document for Return typed right after its name, and the viewer that opens it.
  fixture_application org.example.Viewer "Document Viewer" viewer
  xdg-mime default org.example.Viewer.desktop application/pdf
  printf '%%PDF-1.4\n%%%%EOF\n' > "$HOME/harbour-plans.pdf"
  check "the tray icon appears" start_timed kestrovane "" "" start_app
  echo "measured: process start to tray icon $tray_ms ms" | tee -a "$out/timings.txt"
  shot 01-started

  # Hot key: the panel shows, focused, at its computed frame. Times are taken in one X
  # connection from the key press to the panel mapped with the focus.
  first=$(hot_key_presses 1)
  check "Ctrl+Space shows the panel with focus" test -n "$first"
  echo "measured: hot key to panel shown and focused (first) $first ms" | tee -a "$out/timings.txt"
  xdotool key ctrl+space && wait_until 5 panel_focused
  sleep 0.5 # the show animation ends
  xdotool getwindowgeometry "$(visible_panel)" | tee "$out/panel-geometry-first.txt"
  shot 02-panel

  xdotool type --delay 40 "marker"
  sleep 0.5 # results arrive through the search debounce
  shot 03-typed
  xdotool key ctrl+k
  sleep 0.3
  shot 04-actions
  xdotool key Escape # closes the actions, the panel stays
  check "Escape closes the actions and keeps the panel" panel_shown
  xdotool key Return
  check "Return runs the selected application" wait_until 10 test -f "$out/marker-ran"
  check "running an application hides the panel" wait_until 5 panel_hidden

  # Return right after fast typing runs the top result of what was typed, not the
  # one the list showed before the last keys.
  rm -f "$out/marker-ran"
  xdotool key ctrl+space && wait_until 5 panel_focused
  # One xdotool sends both, so Return follows the last letter closely: a second
  # xdotool would add its own start-up time to that gap.
  printf 'type --delay 15 fire\nkey Return\n' | xdotool -
  check "fast typing then Return starts the typed application" wait_until 10 test -f "$out/firefox-ran"
  sleep 1 # time enough for a wrong run to leave its file too
  check "fast typing then Return starts nothing else" test ! -e "$out/marker-ran" -a ! -e "$out/terminal-ran"
  wait_until 5 panel_hidden

  # Return right after a file's name, before the file search has answered, opens the
  # file once it is found.
  xdotool key ctrl+space && wait_until 5 panel_focused
  printf 'type --delay 15 harbour\nkey Return\n' | xdotool -
  check "Return right after a file's name opens the file once it is found" wait_until 10 test -f "$out/viewer-ran"
  check "opening the file hides the panel" wait_until 5 panel_hidden

  # An application installed while the launcher runs is found at a next opening, once
  # its folder has been quiet for a second; one removed is gone.
  sketch_opening() { # opens the panel, types "sketch" and Return: prints "ran", or "nothing" when the panel stays
    rm -f "$out/sketch-ran"
    xdotool key ctrl+space && wait_until 5 panel_focused || { echo "no panel"; return; }
    printf 'type --delay 15 sketch\nkey Return\n' | xdotool -
    if wait_until 3 panel_hidden; then
      wait_until 10 test -f "$out/sketch-ran" && echo ran || echo "something else"
    else
      echo nothing
      xdotool key Escape && wait_until 5 panel_hidden
    fi
  }
  sketch_found() { [ "$(sketch_opening)" = ran ]; }
  sketch_gone() { [ "$(sketch_opening)" = nothing ]; }
  fixture_application org.example.Sketch "Sketch Board" sketch
  check "an application installed while the launcher runs is found at a next opening" wait_until 30 sketch_found
  rm "$XDG_DATA_HOME/applications/org.example.Sketch.desktop"
  check "an application removed while the launcher runs is gone at a next opening" wait_until 30 sketch_gone

  # Ctrl+Backspace edits the query and never trashes the selected file.
  rm -f "$out/marker-ran"
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "quarterly"
  sleep 0.6 # the file search starts 180 ms after the last key
  shot 03a-file-selected
  xdotool key ctrl+BackSpace
  sleep 0.3
  check "Ctrl+Backspace leaves the selected file in place" \
    test -f "$HOME/quarterly-report.txt" -a ! -e "$XDG_DATA_HOME/Trash/files/quarterly-report.txt"
  xdotool type --delay 40 "marker zzzz"
  sleep 0.5
  xdotool key ctrl+BackSpace
  sleep 0.5 # "marker" alone finds the application again
  xdotool key Return
  check "Ctrl+Backspace deletes the last word of the query" wait_until 10 test -f "$out/marker-ran"
  wait_until 5 panel_hidden

  # The launcher scene: arrows past the list's viewport, the action palette and its
  # filter, the system menu in the footer.
  xdotool key ctrl+space && wait_until 5 panel_focused
  shot 10-scene-empty-query
  xdotool type --delay 40 "e"
  sleep 0.6
  shot 11-scene-results
  xdotool key Down Down Down Down Down Down Down Down Down Down Down Down
  sleep 0.4
  shot 12-scene-past-the-viewport
  xdotool key ctrl+k
  sleep 0.4
  shot 13-scene-palette
  xdotool type --delay 40 "copy"
  sleep 0.3
  shot 14-scene-palette-filtered
  xdotool key Escape
  sleep 0.3
  check "Escape closes the palette and keeps the panel" panel_shown
  # The system menu's capsule sits at the footer's leading end: 84 + 12 + 18 across,
  # 28 + 471 - 10 - 18 down the 690 × 545 panel.
  told_before=$(grep -c 'Told the user' "$out/kestrovane.log")
  xdotool mousemove --window "$(visible_panel)" 114 471 click 1
  sleep 0.5
  shot 15-scene-system-menu
  # The row under the footer (Sleep, which cannot run here) must not see the click.
  check "a click on the system menu's button runs no row under it" \
    test "$(grep -c 'Told the user' "$out/kestrovane.log")" = "$told_before" -a -n "$(visible_panel)"
  xdotool key Escape
  sleep 0.3
  check "Escape closes the system menu and keeps the panel" panel_shown
  xdotool key Escape
  wait_until 5 panel_hidden

  # A command this desktop cannot run says why at once, in the open panel.
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "volume up"
  sleep 0.5
  xdotool key Return
  sleep 0.5
  check "Volume Up without pactl keeps the panel open to say why" panel_shown
  shot 03b-volume-up-unavailable # the failure's document in the result surface
  xdotool key Escape Escape # closes the reason, then the panel
  wait_until 5 panel_hidden

  # An application whose program is missing hides the panel like any other, and the
  # heads-up display says what could not start.
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "ghost term"
  sleep 0.5
  xdotool key Return
  check "an application whose program is missing says so in the heads-up display" wait_until 5 hud_shown
  shot 03i-missing-program
  check "the heads-up sentence names the application and its program" grep -qF \
    "Told the user: Ghost Term: Could not start Ghost Term: $missing_program is not installed." \
    "$out/kestrovane.log"
  wait_until 10 hud_gone
  # A program that could not start was not used: it never comes back as a suggestion.
  used_commands() { # the launcher's stored usage counts, as JSON
    python3 -c 'import base64, json, sys
value = json.load(open(sys.argv[1])).get("Kestrovane.commandUsage.v1")
print(base64.b64decode(value["$data"]).decode() if value else "{}")' "$XDG_CONFIG_HOME/kestrovane/defaults.json"
  }
  check "an application that ran is recorded as used" wait_until 5 sh -c "$(declare -f used_commands); used_commands | grep -q org.example.Marker"
  check "an application that could not start is not" sh -c "$(declare -f used_commands); ! used_commands | grep -q GhostTerm"

  # A file's Quick Look and Show in File Manager on a desktop with neither a previewer nor a
  # file manager, and for plain text only the session's own editor, which cannot start: the
  # log keeps what the opener answered, and with no application for folders
  # the heads-up says at once that no file manager is installed. (Quick Look's reason shows
  # in the panel: in its document when the opener answers within the watch, else in its footer.)
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "quarterly"
  sleep 0.8 # the file search starts 180 ms after the last key
  xdotool key ctrl+k
  sleep 0.4
  xdotool type --delay 40 "Quick Look"
  sleep 0.3
  xdotool key Return
  check "Quick Look of a text file without any opener is logged with the opener's status" \
    wait_until 10 grep -q 'xdg-open ended with status [0-9]* for .*quarterly-report.txt' "$out/kestrovane.log"
  sleep 0.5
  check "and the panel stays open" panel_shown
  shot 03l-quick-look-without-application
  xdotool key Escape Escape
  wait_until 5 panel_hidden
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "quarterly"
  sleep 0.8
  xdotool key ctrl+Return # Show in File Manager
  check "Show in File Manager without a file manager says so in the heads-up display" wait_until 10 hud_shown
  shot 03m-no-file-manager
  check "the heads-up sentence says no file manager is installed" grep -qF \
    'Told the user: quarterly-report.txt: No file manager is installed to show this file.' "$out/kestrovane.log"
  wait_until 10 hud_gone

  # An application for folders that takes longer than the run waits and then fails: the
  # run has answered and the panel has gone, so the heads-up tells the failure when it comes.
  printf '[Desktop Entry]\nType=Application\nName=Slow Files\nExec=%s %%U\nMimeType=inode/directory;\n' \
    "$out/slow-files" > "$XDG_DATA_HOME/applications/org.example.SlowFiles.desktop"
  printf '#!/bin/sh\nsleep 3\nexit 1\n' > "$out/slow-files" && chmod +x "$out/slow-files"
  xdg-mime default org.example.SlowFiles.desktop inode/directory
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "quarterly"
  sleep 0.8
  xdotool key ctrl+Return # Show in File Manager
  check "a file manager that fails after its run answered is told in the heads-up display" wait_until 15 grep -qF \
    "Told the user: quarterly-report.txt: Slow Files could not open $(basename "$HOME")." "$out/kestrovane.log"
  shot 03n-late-file-manager-failure
  wait_until 10 hud_gone
  rm "$XDG_DATA_HOME/applications/org.example.SlowFiles.desktop"
  sed -i '/^inode\/directory=/d' "$XDG_CONFIG_HOME/mimeapps.list"

  # The native extension's command is listed; Return runs it and the panel, which the
  # command keeps open, shows its message.
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "greet from shell"
  sleep 0.6
  shot 03j-native-extension-command
  xdotool key Return
  check "Return runs the native extension's command" wait_until 5 test -f "$HOME/greeter-ran"
  sleep 0.5
  check "the panel stays open to show the native extension's message" panel_shown
  shot 03k-native-extension-message
  xdotool key Escape
  wait_until 5 panel_hidden

  # A file whose name is not UTF-8 is listed (with a replacement character), and its
  # Copy Path puts the name's own bytes on the clipboard.
  hex() { od -An -tx1 | tr -d ' \n'; }
  clipboard_holds_latin1_path() { [ "$(timeout 5 "$out/clipboard-text" | hex)" = "$(printf '%s' "$latin1_file" | hex)" ]; }
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "latin1"
  sleep 0.8 # the file search starts 180 ms after the last key
  shot 03j-latin1-file
  xdotool key ctrl+k
  sleep 0.4
  xdotool type --delay 40 "Copy Path"
  sleep 0.3
  xdotool key Return
  check "Copy Path of a Latin-1 file name puts its original bytes on the clipboard" \
    wait_until 5 clipboard_holds_latin1_path
  xdotool key Escape
  wait_until 2 panel_hidden || xdotool key Escape
  wait_until 5 panel_hidden

  # A weather query shows its card at once, loading, then the weather the services gave.
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "weather Oslo"
  sleep 0.5
  shot 03c-weather-loading
  weather_loaded() {
    grep -q 'Weather completed request weather:oslo state=loaded(locationName: "Oslo, Oslo, Norway", condition: "Partly Cloudy", temperature: "21°"' "$out/kestrovane.log"
  }
  check "weather Oslo shows the fixture's weather" wait_until 10 weather_loaded
  sleep 0.3 # the refreshed list is drawn
  shot 03d-weather-loaded
  xdotool key Escape
  wait_until 2 panel_hidden || xdotool key Escape
  wait_until 5 panel_hidden

  # A translation shows its progress, then its result; Return copies it.
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "translate hola to english"
  check "the translation asks the endpoint" wait_until 5 grep -q 'q=hola' "$out/translation-requests.txt"
  sleep 0.3
  shot 03e-translating
  sleep 2 # the stand-in answers after 1.5 s
  shot 03f-translated
  xdotool key Return
  check "Return on the translation hides the panel" wait_until 5 panel_hidden
  check "the translation is on the clipboard" wait_until 5 clipboard_is hello
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "translate adios to english"
  check "the failing translation asks the endpoint" wait_until 5 grep -q 'q=adios' "$out/translation-requests.txt"
  sleep 0.5
  shot 03g-translation-failed
  xdotool key Return
  sleep 0.5
  check "Return on a failed translation keeps the panel open" panel_shown
  shot 03h-translation-failed-run
  xdotool key Escape
  wait_until 5 panel_hidden

  tracking_check
  camera_check

  xdotool key ctrl+space && wait_until 5 panel_shown
  xdotool key Escape
  check "Escape hides the panel" wait_until 5 panel_hidden

  # Twenty warm presses: the median and the slowest.
  sorted=($(hot_key_presses 20))
  check "the panel shows again, twenty times" test "${#sorted[@]}" -eq 20
  echo "measured: hot key to panel shown and focused, 20 warm presses: median ${sorted[9]} ms, maximum ${sorted[19]} ms" |
    tee -a "$out/timings.txt"
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool mousemove 1500 850 click 1
  check "clicking elsewhere hides the panel" wait_until 5 panel_hidden

  # Move the panel, quit, relaunch: the frame comes back.
  xdotool key ctrl+space && wait_until 5 panel_shown
  xdotool windowmove "$(visible_panel)" 200 150
  sleep 0.5 # the frame is saved 0.18 s after the move
  xdotool getwindowgeometry "$(visible_panel)" | tee "$out/panel-geometry-moved.txt"
  # A show that arrives while the hide still fades out is dropped, so wait for the hide.
  xdotool key Escape && wait_until 5 panel_hidden

  echo "measured: idle memory: $(memory_of "$app")" | tee -a "$out/timings.txt"

  # The deep link reaches the running instance.
  xdg-open "kestrovane://launcher" >/dev/null 2>&1
  check "kestrovane://launcher opens the panel of the running instance" wait_until 10 panel_shown
  shot 05-deep-link
  xdotool key Escape

  # The command line while an instance runs: a usage error never reaches it; a plain
  # second start asks it for the panel and ends.
  usage_error() { "$binary" --bogus >/dev/null 2>"$out/bogus.txt"; [ $? -eq 2 ] && grep -q '^Usage: kestrovane' "$out/bogus.txt"; }
  second_start() { timeout 10 "$binary" >>"$out/kestrovane.log" 2>&1; }
  wait_until 5 panel_hidden
  check "kestrovane --bogus prints the usage and exits with status 2" usage_error
  check "a second start ends with status 0" second_start
  check "a second start shows the panel of the running instance" wait_until 10 panel_shown
  xdotool key Escape && wait_until 5 panel_hidden

  # This run's greeter only: other runs on the machine have their own homes.
  greeter_running() { pgrep -f "$HOME/.kestrovane/extensions/shell-greeter/greeter.sh" >/dev/null; } # pgrep never counts itself
  greeter_gone() { ! greeter_running; }
  check "the native extension runs while the launcher does" greeter_running
  check "SIGTERM quits through the quit path" quit_with kill -TERM "$app"
  check "quitting ends the native extension" wait_until 5 greeter_gone

  start_app
  wait_until 20 tray_icon_docked
  xdotool key ctrl+space && wait_until 10 panel_shown
  sleep 0.5 # the show animation ends
  xdotool getwindowgeometry "$(visible_panel)" | tee "$out/panel-geometry-relaunched.txt"
  check "the moved frame is restored after a relaunch" \
    diff <(grep Position "$out/panel-geometry-moved.txt") <(grep Position "$out/panel-geometry-relaunched.txt")
  xdotool key Escape && wait_until 5 panel_hidden
  quit_with kill -TERM "$app" >/dev/null
}

# A parcel number shows its card; the palette's "Save Tracking" opens the form with its
# name field focused, and Return saves it under the typed name; "Open Details" shows the
# timeline, which the query filters.
palette_run() { # the action's title: filtered in the palette, then run
  xdotool key ctrl+k
  sleep 0.4
  xdotool type --delay 40 "$1"
  sleep 0.3
  xdotool key Return
  sleep 0.6
}
saved_tracking_named() { # the saved parcels are JSON stored as data in the settings file
  python3 - "$XDG_CONFIG_HOME/kestrovane/defaults.json" "$1" <<'SAVED' 2>/dev/null
import base64, json, sys
stored = json.load(open(sys.argv[1]))["Kestrovane.savedTrackings.v1"]["$data"]
sys.exit(0 if any(package.get("name") == sys.argv[2] for package in json.loads(base64.b64decode(stored))) else 1)
SAVED
}
tracking_check() {
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "RR123456789AR"
  sleep 1 # the lookup answers from the page above and the card is drawn
  shot 20-tracking-card
  palette_run "Save Tracking"
  shot 21-tracking-save-form
  xdotool key ctrl+a
  xdotool type --delay 40 "Gift"
  xdotool key Return
  sleep 0.5
  check "the save form keeps the panel open" panel_shown
  shot 22-tracking-saved
  check "Return in the form saves the parcel under the typed name" wait_until 10 saved_tracking_named Gift
  palette_run "Open Details"
  shot 23-tracking-timeline
  xdotool type --delay 40 " cordoba"
  sleep 0.5
  shot 24-tracking-timeline-filtered
  check "the timeline keeps the panel open" panel_shown
  xdotool key Escape Escape Escape
  wait_until 2 panel_hidden || xdotool key Escape
  wait_until 5 panel_hidden
}

# Open Camera on a desktop without a camera: the camera surface says the preview could
# not open and offers Retry Camera; Escape goes back to the search, then hides.
camera_check() {
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "open camera"
  sleep 0.5
  xdotool key Return
  sleep 1 # the start fails and the permission panel shows
  check "Open Camera without a camera keeps the panel open" panel_shown
  shot 25-camera-unavailable
  xdotool key ctrl+k
  sleep 0.4
  shot 26-camera-actions
  xdotool key Escape
  sleep 0.3
  xdotool key Escape
  sleep 0.4
  check "Escape leaves the camera and keeps the panel" panel_shown
  shot 27-camera-closed
  xdotool key Escape
  wait_until 5 panel_hidden
}
