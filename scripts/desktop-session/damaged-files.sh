# Files the launcher keeps, found damaged as it starts: the settings, the clipboard
# history and an imported extension's preferences and command settings, all cut short
# on one start and filled with garbage bytes on the next, each on one scene-graph
# backend. Each file is set aside with every byte, the log says why and where, the
# heads-up tells once what could not be read and where the damaged copy is, and the next
# save writes a new file beside it. Lost settings bring onboarding back, and its first
# page says why, as its accessible text shows (on a session bus of the group's own).
damaged_files_group() {
  local settings="$XDG_CONFIG_HOME/kestrovane/defaults.json"
  local history="$XDG_DATA_HOME/Kestrovane/clipboard-history.json"
  local import="$HOME/.kestrovane/raycast-imports/kestrovane-damage-check"
  local folder="$store_fixtures/damage-check" kept="$out/damaged-files-kept"
  mkdir -p "$folder/src" "$kept" "$(dirname "$history")"
  cat > "$folder/package.json" <<'MANIFEST'
{"name": "damage-check", "title": "Damage Check", "description": "Commands that need a key.", "author": "kestrovane",
 "preferences": [{"name": "apiKey", "title": "API Key", "type": "password", "required": true}],
 "commands": [{"name": "status", "title": "Damage Status", "description": "Says all is well.", "mode": "no-view"},
              {"name": "hidden", "title": "Hidden Status", "description": "Switched off.", "mode": "no-view"}],
 "dependencies": {"@raycast/api": "1.0.0"}}
MANIFEST
  printf 'export default async function Command() {}\n' | tee "$folder/src/status.ts" > "$folder/src/hidden.ts"
  check "the damage-check fixture imports" "$binary" --import-extension "$folder"
  cp "$settings" "$kept/defaults.json"
  printf '[{"id":"A1","text":"kept before the damage","copiedAt":760000000.5}]' > "$kept/clipboard-history.json"
  printf '{\n  "apiKey" : "secret-key"\n}' > "$kept/raycast-preferences.json"
  printf '{\n  "disabledCommandIDs" : [\n    "hidden"\n  ],\n  "version" : 1\n}' \
    > "$kept/kestrovane-command-settings.json"

  start_session_bus accessible || { echo "skip damaged files: no dbus-daemon"; return; }
  damaged_start "cut short" software
  damaged_start "garbage bytes" opengl
  stop_session_bus
}

kept_paths() { # the files the group damages, where the launcher keeps them
  echo "$settings" "$history" "$import/raycast-preferences.json" "$import/kestrovane-command-settings.json"
}
damage() { # how ("cut short" or "garbage bytes"), file: replaces the file by its damaged form
  case $1 in
  "cut short") head -c "$(( $(stat -c %s "$2") / 2 ))" "$2" > "$2.part" && mv "$2.part" "$2" ;;
  *) printf '\x7fELF\x02\x01\x00\x93\xfe garbage \xff\x00 bytes' > "$2" ;;
  esac
}
told_read() { # subject, count: the user was told so many times that it could not be read
  [ "$(grep -c "Told the user: $1 could not be read; the damaged file was kept as " "$out/kestrovane.log")" -eq "$2" ]
}
all_told() { told_read Settings 1 && told_read 'Clipboard history' 1 && told_read 'Extension settings' 2; }
onboarding_says() { timeout 10 "$out/accessible-tree" "$app" | grep -qF "$1"; }
set_aside_holds() { # file, its damaged bytes: exactly one copy set aside beside it, holding them
  local copies=("$1".unreadable-*)
  [ "${#copies[@]}" -eq 1 ] && cmp -s "${copies[0]}" "$2"
}

damaged_start() { # how the files are damaged, the scene-graph backend
  local how=$1 backend=$2 name file
  name=${how// /-}
  rm -f "$settings".unreadable-* "$history".unreadable-* "$import"/*.unreadable-*
  cp "$kept/defaults.json" "$settings"
  cp "$kept/clipboard-history.json" "$history"
  cp "$kept/raycast-preferences.json" "$kept/kestrovane-command-settings.json" "$import/"
  for file in $(kept_paths); do
    damage "$how" "$file"
    cp "$file" "$kept/$(basename "$file").$name"
  done
  : > "$out/kestrovane.log"
  run_in_background "$out/kestrovane.log" \
    env QT_QUICK_BACKEND="$backend" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PATH="$out/bin" "$binary"

  check "($how) lost settings bring onboarding back" wait_until 20 onboarding_shown
  check "($how) the heads-up says the settings could not be read" wait_until 10 hud_shown
  sleep 2 && shot "damaged-files-$name-$backend-onboarding" # the first frame comes later on OpenGL
  check "($how) the heads-up names where the damaged settings were kept" grep -q \
    "Told the user: Settings could not be read; the damaged file was kept as ~/.config/kestrovane/defaults.json.unreadable-" \
    "$out/kestrovane.log"
  check "($how) onboarding's first page says why it shows again" wait_until 10 onboarding_says \
    "Your settings could not be read, so setup starts again. The damaged file was kept in ~/.config/kestrovane."
  click_in_onboarding 576 44 # skip (×)
  wait_until 5 onboarding_gone
  for file in $(kept_paths); do
    check "($how) the log says why $(basename "$file") was set aside and where" wait_until 20 grep -q \
      "Could not read .* from $file: .*; the damaged file was kept as $file.unreadable-" "$out/kestrovane.log"
    check "($how) $(basename "$file") is set aside with every byte" set_aside_holds "$file" "$kept/$(basename "$file").$name"
  done
  # The preference the command needs was lost with its file: it is asked for again.
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 40 "Damage Status"
  sleep 0.5 && xdotool key Return
  sleep 1 && shot "damaged-files-$name-$backend-preferences"
  xdotool key Escape Escape && wait_until 5 panel_hidden
  # One message after another, each for its eight seconds.
  check "($how) every damaged file is told in the heads-up" wait_until 60 all_told
  wait_until 10 hud_shown && shot "damaged-files-$name-$backend-hud"
  sleep 9
  check "($how) each is told once" all_told
  check "($how) SIGTERM quits after the damaged files" quit_with kill -TERM "$app"
  check "($how) the next save wrote new settings" python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$settings"
  check "($how) the damaged copies outlive the next save" set_aside_holds "$settings" "$kept/defaults.json.$name"
}
