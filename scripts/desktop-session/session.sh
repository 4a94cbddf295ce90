# What every group of scripts/desktop-session-check shares: the checks' helpers, and the
# session itself (a home, fixtures, stand-in services, an X server with a window manager and
# a tray host), which prepare_session starts. Sourced by the check; $binary, $out, $shots
# (where screenshots go) and $display are set before.

here=$(dirname "${BASH_SOURCE[0]}")
scripts=$(dirname "$here")
sources=$(dirname "$scripts")
failures=0

check() { # description, then the command that must succeed
  local description=$1; shift
  if "$@"; then echo "ok   $description"; else echo "FAIL $description"; failures=$((failures + 1)); fi
}
now_ms() { date +%s%3N; }
memory_of() { # pid: its resident and anonymous memory
  awk '/VmRSS/ {resident = $2} /RssAnon/ {anonymous = $2}
       END {print "resident " resident " kB, anonymous " anonymous " kB"}' "/proc/$1/status"
}
shot() { import -display "$display" -window root "$shots/$1.png"; }
visible_panel() { # the launcher panel is the application's one wide window; the heads-up display is small
  local window windows attempt
  # A search can fail outright when a window vanishes while xdotool reads it: ask again.
  for attempt in 1 2 3; do
    windows=$(xdotool search --onlyvisible --name '^Kestrovane$' 2>/dev/null) && break
    sleep 0.05
  done
  for window in $windows; do
    xdotool getwindowgeometry "$window" | grep -qE 'Geometry: ([6-9][0-9]{2}|[0-9]{4,})x' && { echo "$window"; return; }
  done
}
wait_until() { # seconds, command: polls the command every 50 ms
  local deadline=$(( $(now_ms) + $1 * 1000 )); shift
  until "$@"; do
    [ "$(now_ms)" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}
visible_hud() { # the heads-up capsule: the application's narrow window
  local window
  for window in $(xdotool search --onlyvisible --name '^Kestrovane$' 2>/dev/null); do
    xdotool getwindowgeometry "$window" | grep -qE 'Geometry: [1-5][0-9]{2}x[0-9]{2}$' && { echo "$window"; return; }
  done
}
hud_shown() { [ -n "$(visible_hud)" ]; }
hud_gone() { [ -z "$(visible_hud)" ]; }
panel_shown() { [ -n "$(visible_panel)" ]; }
panel_hidden() { [ -z "$(visible_panel)" ]; }
panel_focused() { [ -n "$(visible_panel)" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$(visible_panel)" ]; }
hot_key_presses() { # count, then hot-key-latency's options: the times from each Ctrl+Space to the panel shown and focused, sorted; each ends hidden
  "$scripts/hot-key-latency" Control_L+space "$@" | sort -n
}
clipboard_is() { [ "$(timeout 5 "$out/clipboard-text")" = "$1" ]; }

run_in_background() { # log, then the command: runs it as $app, adding its output to the log
  local log=$1
  shift
  "$@" >>"$log" 2>&1 &
  app=$!
}
start_app() { run_in_background "$out/kestrovane.log" env PATH="$out/bin" "$binary"; }
built() { # a path inside the build folder the given program was built in
  realpath -m "$(dirname "$binary")/../../$1"
}
serve_folder() { # folder, log: serves the folder on 127.0.0.1 as $server, on $server_port, its requests in the log
  python3 -u -m http.server --bind 127.0.0.1 --directory "$1" 0 >"$2" 2>&1 &
  server=$!
  wait_until 10 grep -q 'port [0-9]' "$2"
  server_port=$(grep -o 'port [0-9]*' "$2" | head -1 | cut -d' ' -f2)
}
tray_icon_docked() { # the icon is a small window of the application's class inside the tray
  local tree
  # The tree is read whole first: grep -q leaving at its match would end a longer listing
  # with SIGPIPE, which pipefail counts as a failure. A window that goes while it is being
  # listed fails the listing; the caller asks again.
  tree=$(xwininfo -display "$display" -root -tree 2>/dev/null) &&
    grep -qE '"Kestrovane": \("kestrovane" "Kestrovane"\) +[0-9]{2}x[0-9]{2}\+' <<<"$tree"
}
tray_icon() { xwininfo -root -tree | grep -E '"Kestrovane": \("kestrovane" "Kestrovane"\) +[0-9]{2}x[0-9]{2}\+' |
  awk '{print $1}' | head -1; }
open_tray_menu() { xdotool mousemove --window "$(tray_icon)" 8 8 click 1; sleep 0.5; }
# Runs the starter (which starts a program in the background as $app) and sets $tray_ms,
# and with a ready text $ready_ms: from the start to the tray icon of the class docked,
# and to the text in the log, as scripts/start-latency sees them in the X server's events
# and in the log.
start_timed() { # class, log or "", ready text or "", then the starter
  local class=$1 log=$2 ready=$3 watcher started
  shift 3
  tray_ms=unknown ready_ms=unknown
  # Gone first: the watcher's shell empties the file only once it runs, and the last
  # start's "watching" must not start the program before this watcher follows the server.
  rm -f "$out/start-latency.txt"
  "$scripts/start-latency" "$class" ${ready:+"$log" "$ready"} >"$out/start-latency.txt" &
  watcher=$!
  wait_until 10 grep -qs '^watching' "$out/start-latency.txt"
  started=$(now_ms)
  "$@"
  wait "$watcher" || return 1
  tray_ms=$(( $(awk '/^tray/ {print $2}' "$out/start-latency.txt") - started ))
  [ -z "$ready" ] || ready_ms=$(( $(awk '/^ready/ {print $2}' "$out/start-latency.txt") - started ))
}
quit_with() { # how, then checks that the one quit path ran: status 0, link socket gone
  "$@"
  wait "$app"; local status=$?
  [ "$status" -eq 0 ] && [ ! -e "$XDG_RUNTIME_DIR/kestrovane/deep-links.socket" ]
}
edit_defaults() { # Python statements changing `defaults`, the settings file's values, which they then replace
  python3 - "$XDG_CONFIG_HOME/kestrovane/defaults.json" "$1" <<'EDIT'
import json, os, sys
path = sys.argv[1]
defaults = json.load(open(path)) if os.path.exists(path) else {}
exec(sys.argv[2])
os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
json.dump(defaults, open(path, "w"), indent=2)
EDIT
}
stored_default() { # key: the value in the settings file, as JSON
  python3 -c 'import json, sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' \
    "$XDG_CONFIG_HOME/kestrovane/defaults.json" "$1"
}
stored_default_is() { [ "$(stored_default "$1")" = "$2" ]; }
stored_defaults_are() { # key and value as JSON, pair after pair: each stored so
  while [ $# -ge 2 ]; do stored_default_is "$1" "$2" || return 1; shift 2; done
}
stored_default_has() { stored_default "$1" | grep -qF -- "$2"; }

# A session bus of the group's own, in DBUS_SESSION_BUS_ADDRESS and $bus_pid; with
# "accessible", the desktop's accessibility switch on it is turned on and GSettings keeps
# its values in memory. Fails when dbus-daemon cannot start.
start_session_bus() {
  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 1
  export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
  bus_pid=${bus##*$'\n'}
  if [ "${1:-}" = accessible ]; then
    export GSETTINGS_BACKEND=memory
    accessibility true
  fi
}
stop_session_bus() {
  kill "$bus_pid"
  unset DBUS_SESSION_BUS_ADDRESS GSETTINGS_BACKEND
}
accessibility() { # true or false: the desktop's accessibility switch, on the bus launcher
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled "<$1>" >/dev/null
}

# The windows of the settings, of onboarding and of the shortcut setup.
settings_window() { xdotool search --onlyvisible --name '^Kestrovane Settings$' 2>/dev/null | head -1; }
settings_shown() { [ -n "$(settings_window)" ]; }
settings_gone() { [ -z "$(settings_window)" ]; }
click_in_settings() { xdotool mousemove --window "$(settings_window)" "$1" "$2" click 1; sleep 0.6; }
# The search field tops the 236-point sidebar; the first row it leaves lies under the
# "Kestrovane" heading, 93 points down the window.
sidebar_search() { # text, or "" to empty the field
  click_in_settings 118 26
  xdotool key ctrl+a BackSpace
  [ -z "$1" ] || xdotool type --delay 30 "$1"
  sleep 0.4
}
sidebar_pick() { # search text, then the row's point down the window when it is not the first row
  sidebar_search "$1"
  click_in_settings 118 "${2:-93}"
}
onboarding_window() { xdotool search --onlyvisible --name '^Welcome to Kestrovane$' 2>/dev/null | head -1; }
onboarding_shown() { [ -n "$(onboarding_window)" ]; }
onboarding_gone() { [ -z "$(onboarding_window)" ]; }
click_in_onboarding() { xdotool mousemove --window "$(onboarding_window)" "$1" "$2" click 1; }
press_primary() { click_in_onboarding 310 606; }
# Through every step by its primary button; a permission asked for (the location waits
# for the desktop's answer) holds the button until it is answered.
finish_onboarding() {
  local press
  for press in $(seq 40); do
    onboarding_gone && break
    press_primary
    sleep 1
  done
}
setup_window() { xdotool search --onlyvisible --name '^Set up Ctrl Space$' 2>/dev/null | head -1; }
setup_shown() { [ -n "$(setup_window)" ]; }
setup_gone() { [ -z "$(setup_window)" ]; }
setup_shows() { # a text the setup shows now; the last tree read is kept for a failure's diagnosis
  timeout 10 "$out/accessible-tree" "$app" | tee "$out/setup-accessible-tree.txt" |
    awk -F'\t' '$2 ~ /showing/ { print $3 }' | grep -qxF "$1"
}
click_in_setup() { xdotool mousemove --window "$(setup_window)" "$1" "$2" click 1; }
hold_ctrl_space() { # log: the rival program holds Ctrl+Space, as $rival, from when it says so
  "$out/rival" >"$1" 2>&1 &
  rival=$!
  wait_until 5 grep -q holding "$1"
}
imported() { test -f "$HOME/.kestrovane/raycast-imports/$1/raycast-import.json"; }

# A home of its own: settings, data, caches, runtime folder and fixture applications,
# each of which leaves a file named after it when it runs; a native extension; the
# weather and translation services on 127.0.0.1; the helper programs; and the X server
# with openbox and a tray. The user has been through onboarding; the onboarding runs
# start from homes of their own.
missing_program=/opt/kestrovane-fixtures/not-installed/bin/kestrovane-ghost-term-with-a-long-name
prepare_session() {
  export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share"
  export XDG_CACHE_HOME="$out/home/.cache" XDG_RUNTIME_DIR="$out/runtime"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$XDG_CACHE_HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
  fixture_application org.example.Marker "Marker Pad" marker
  fixture_application org.example.Terminal "Terminal" terminal
  fixture_application org.example.Firefox "Firefox Web Browser" firefox
  printf 'numbers\n' > "$HOME/quarterly-report.txt"
  # Plain text opens, in this session, with an editor of its own that cannot start (as a
  # terminal editor cannot without a terminal), whatever editors the machine has: the
  # machine's own default (Mousepad, say) would open the file in the Quick Look step. The
  # launcher lists no such entry.
  printf '[Desktop Entry]\nType=Application\nName=Plain Text Stand-in\nNoDisplay=true\nMimeType=text/plain;\nExec=%s %%f\n' \
    "$out/plain-text-editor" > "$XDG_DATA_HOME/applications/org.example.PlainTextEditor.desktop"
  printf '#!/bin/sh\necho "plain-text-editor: no terminal to start in" >&2\nexit 1\n' > "$out/plain-text-editor"
  chmod +x "$out/plain-text-editor"
  xdg-mime default org.example.PlainTextEditor.desktop text/plain
  # An application whose program is not installed (at a path too long for the heads-up's two
  # lines), and a file whose name is Latin-1, not UTF-8.
  printf '[Desktop Entry]\nType=Application\nName=Ghost Term\nExec=%s\n' "$missing_program" \
    > "$XDG_DATA_HOME/applications/org.example.GhostTerm.desktop"
  latin1_file="$HOME/$(printf 'caf\351-latin1.txt')"
  printf 'numbers\n' > "$latin1_file"
  path_without_audio_mixers
  sed "s|^Exec=kestrovane|Exec=$binary|" "$sources/Resources/kestrovane.desktop" \
    > "$XDG_DATA_HOME/applications/kestrovane.desktop"
  xdg-mime default kestrovane.desktop x-scheme-handler/kestrovane
  export QT_QPA_PLATFORM=xcb
  mkdir -p "$HOME/.kestrovane/extensions"
  cp -r "$here/shell-greeter" "$HOME/.kestrovane/extensions/"
  store_fixtures="$HOME/extensions"
  mkdir -p "$store_fixtures" "$XDG_CONFIG_HOME/kestrovane"
  printf '{"onboarding.hasCompletedPermissions": true}\n' > "$XDG_CONFIG_HOME/kestrovane/defaults.json"

  python3 "$here/weather-server.py" "$sources/Tests/Fixtures/Weather" >"$out/weather-server.log" 2>&1 &
  python3 "$here/translation-endpoint.py" "$out/translation-endpoint.port" "$out/translation-requests.txt" \
    >"$out/translation-endpoint.log" 2>&1 &
  cc -o "$out/clipboard-text" "$here/clipboard-text.c" -lX11
  cc -o "$out/rival" "$here/rival.c" -lX11
  # The groups that read the launcher's texts fail without it.
  cc -o "$out/accessible-tree" "$here/accessible-tree.c" $(pkg-config --cflags --libs atspi-2 gobject-2.0)

  # Another check's X server on this display would take this session's windows and keys.
  if [ -e "/tmp/.X${display#:}-lock" ]; then
    echo "display $display is in use by another X server; choose another with DISPLAY_NUMBER" >&2
    exit 2
  fi
  Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  export DISPLAY=$display
  wait_until 10 xdpyinfo >/dev/null 2>&1 || wait_until 10 xdotool getmouselocation >/dev/null 2>&1
  openbox >"$out/openbox.log" 2>&1 &
  trayer --edge top --align right --widthtype request --height 28 --transparent false >"$out/trayer.log" 2>&1 &
  # The tray host's window stands once it owns the tray; the application starts after that.
  wait_until 10 xdotool search --name '^panel$' >/dev/null

  wait_until 10 test -s "$out/weather-server.log"
  export KESTROVANE_WEATHER_BASE_URL="http://127.0.0.1:$(head -1 "$out/weather-server.log")"
  wait_until 30 test -s "$out/translation-endpoint.port"
  export KESTROVANE_TRANSLATION_BASE_URL="http://127.0.0.1:$(cat "$out/translation-endpoint.port")"
  touch "$out/translation-requests.txt"
  # Every parcel lookup answers this page: two events, the newest first.
  export KESTROVANE_TRACKING_MOCK_HTML='<table><tr><td>15/03/2024 10.45</td><td>CABA</td><td>EN DISTRIBUCION</td><td></td></tr><tr><td>14/03/2024 08.10</td><td>CORDOBA</td><td>EN TRANSITO</td><td></td></tr></table>'
}
fixture_application() { # desktop-file id, name, program
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\n' "$2" "$out/$3" \
    > "$XDG_DATA_HOME/applications/$1.desktop"
  printf '#!/bin/sh\necho ran > "%s/%s-ran"\n' "$out" "$3" > "$out/$3" && chmod +x "$out/$3"
}
path_without_audio_mixers() { # the launcher's PATH, $out/bin, lacks them, so Volume Up has no way to run
  local path_folders folder
  mkdir -p "$out/bin"
  IFS=: read -ra path_folders <<< "$PATH"
  # Each program PATH finds, the first of its name, linked by one ln rather than one each.
  for folder in "${path_folders[@]}"; do
    [ -d "$folder" ] && find "$folder" -mindepth 1 -maxdepth 1 -executable -print
  done | awk -F/ '!seen[$NF]++ && $NF != "pactl" && $NF != "wpctl"' | xargs -r -d '\n' ln -s -t "$out/bin" --
}
