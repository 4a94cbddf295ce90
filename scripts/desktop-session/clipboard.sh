# The clipboard history: a helper application copies a text, a link to a page served on
# 127.0.0.1 and a PNG; Shift+Super+V lists them under "Recent", the link takes the page's
# title, Return puts the text back on the clipboard and moves it up, and the history
# outlives a restart.
clipboard_group() {
  local owner=${CLIPBOARD_OWNER:-$(built Tests/PlatformTests/KestrovaneClipboardOwner)}
  [ -x "$owner" ] || { echo "FAIL clipboard history: build the target KestrovaneClipboardOwner"; failures=$((failures + 1)); return; }
  local history_file="$XDG_DATA_HOME/Kestrovane/clipboard-history.json" text="Kestrovane clipboard text"
  mkdir -p "$out/clipboard-page"
  printf '<!doctype html><html><head><title>Kestrovane Clipboard Page</title></head><body>A page.</body></html>\n' \
    > "$out/clipboard-page/page.html"
  local server server_port
  serve_folder "$out/clipboard-page" "$out/clipboard-page-server.log"
  local link="http://127.0.0.1:$server_port/page.html"
  start_app
  wait_until 20 tray_icon_docked
  local copies
  exec {copies}> >("$owner" >"$out/clipboard-owner.log" 2>&1)
  owner_answers() { cat "$out/clipboard-owner.log" 2>/dev/null | wc -l; }
  owner_answered_more_than() { [ "$(owner_answers)" -gt "$1" ]; }
  copy() { # kind and value; waits for the helper's answer and the launcher's next poll
    local before; before=$(owner_answers)
    echo "$1" >&"$copies"
    wait_until 5 owner_answered_more_than "$before"
    sleep 1.2
  }
  copy "text $text"
  copy "text $link"
  copy "image"
  xdotool key shift+super+v
  check "Shift+Super+V opens the clipboard history" wait_until 10 panel_focused
  sleep 0.5 && shot clipboard-1-history
  check "the copied link's page is read for its title" wait_until 10 grep -q 'GET /page.html' "$out/clipboard-page-server.log"
  sleep 1 && shot clipboard-2-link-title
  xdotool key Down Down # the newest first: the image, the link, then the text
  xdotool key ctrl+k
  sleep 0.3 && shot clipboard-3-item-actions
  xdotool key Escape
  xdotool key Return
  check "Return puts the text back on the clipboard" wait_until 5 clipboard_is "$text"
  check "choosing the text hides the panel" wait_until 5 panel_hidden
  sleep 1.2 # the next poll sees the copy
  xdotool key shift+super+v && wait_until 10 panel_focused
  sleep 0.5 && shot clipboard-4-text-on-top
  xdotool key Escape && wait_until 5 panel_hidden
  newest_is() { python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))[0]["text"] != sys.argv[2])' "$1" "$2"; }
  check "SIGTERM writes the history and quits" quit_with kill -TERM "$app"
  check "the history file lists the text first" newest_is "$history_file" "$text"
  start_app
  wait_until 20 tray_icon_docked
  xdotool key shift+super+v
  check "after a restart Shift+Super+V opens the clipboard history" wait_until 10 panel_focused
  sleep 0.5 && shot clipboard-5-after-restart
  xdotool key Escape && wait_until 5 panel_hidden
  check "SIGTERM quits the restarted launcher" quit_with kill -TERM "$app"
  check "the restarted launcher kept the history" newest_is "$history_file" "$text"
  exec {copies}>&-
  kill "$server"
}
