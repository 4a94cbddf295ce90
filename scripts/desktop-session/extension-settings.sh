# Imported extensions in the settings. A fixture extension folder imported through the
# General page's field shows the success line; the extension's page and a command's
# preferences follow; uninstalling it through the confirmation leaves General selected.
# A folder of two extensions is then refused in red, and an extension one of whose
# commands has no source file is imported in amber, its page saying why that command
# cannot run.
# Points are in the 890 by 770 window: the 236-point sidebar, then the page.
extension_settings_group() {
  local folder="$store_fixtures/weather-settings"
  mkdir -p "$folder/src"
  cat > "$folder/package.json" <<'MANIFEST'
{"name": "weather-settings", "title": "Weather Settings", "description": "Forecasts with settings of their own.",
 "author": "kestrovane",
 "preferences": [{"name": "apiKey", "title": "API Key", "type": "password", "required": false},
                 {"name": "units", "title": "Units", "type": "dropdown", "required": false, "default": "metric",
                  "data": [{"title": "Metric", "value": "metric"}, {"title": "Imperial", "value": "imperial"}]},
                 {"name": "alerts", "title": "Settings", "label": "Show Alerts", "type": "checkbox", "required": false}],
 "commands": [{"name": "forecast", "title": "Forecast", "description": "The week ahead.", "mode": "view",
               "preferences": [{"name": "days", "title": "Days", "type": "textfield", "required": false,
                                "default": "7"}]},
              {"name": "now", "title": "Current Conditions", "description": "The weather now.", "mode": "view"}],
 "dependencies": {"@raycast/api": "1.0.0"}}
MANIFEST
  printf 'import { Detail } from "@raycast/api";\nexport default function Command() { return <Detail markdown="Sunny all week" />; }\n' \
    > "$folder/src/forecast.tsx"
  printf 'import { Detail } from "@raycast/api";\nexport default function Command() { return <Detail markdown="Sunny" />; }\n' \
    > "$folder/src/now.tsx"
  # Three wheel steps bring the import field into view; what lies below it may change.
  scroll_to_import() { xdotool mousemove --window "$(settings_window)" 560 400 click --repeat 3 --delay 80 5; sleep 0.6; }
  general_selected() { # screenshot: General's row is shaded, Clipboard's below it is not
    [ "$(convert "$shots/$1.png" -crop 1x1+385+148 -format '%[hex:p{0,0}]' info:)" != \
      "$(convert "$shots/$1.png" -crop 1x1+385+178 -format '%[hex:p{0,0}]' info:)" ]; }
  shows_colour() { # screenshot, colour as RRGGBB: some pixel of the settings window has it
    convert "$shots/$1.png" -crop 890x770+355+64 -format %c histogram:info:- | grep -i "#$2" >/dev/null; }

  start_app
  wait_until 20 tray_icon_docked
  open_tray_menu
  xdotool key Up Up Return # Settings
  check "the tray menu's Settings opens the settings window again" wait_until 10 settings_shown
  sleep 1
  scroll_to_import
  shot 10-settings-import-section
  click_in_settings 500 518 # the import field
  xdotool type --delay 20 "~/extensions/weather-settings"
  xdotool key Return
  sleep 0.3 && shot 10-settings-importing
  check "the settings' import field imports a fixture folder" wait_until 60 imported kestrovane-weather-settings
  sleep 1.5 && shot 10-settings-imported
  check "the status line says the import succeeded, in green" shows_colour 10-settings-imported 2E9D4F

  # The search leaves the extension's row alone under "Store", 112 points down.
  sidebar_pick "weather settings" 112
  sleep 0.8 && shot 11-settings-extension-page
  click_in_settings 360 485 # the Forecast command's title
  sleep 0.8 && shot 11-settings-command-page
  click_in_settings 263 24 # Back
  sidebar_search ""
  shot 11-settings-back
  click_in_settings 655 586 # "Uninstall Extension"
  sleep 0.6 && shot 11-settings-uninstall-dialog
  click_in_settings 551 420 # the dialog's "Uninstall Extension"
  check "uninstalling through the dialog removes the import" wait_until 10 sh -c \
    "! test -e '$HOME/.kestrovane/raycast-imports/kestrovane-weather-settings/raycast-import.json'"
  sleep 1 && shot 11-settings-uninstalled
  check "after the uninstall General is selected" general_selected 11-settings-uninstalled

  local pair="$store_fixtures/extension-pair" partial="$store_fixtures/partial-notes" name
  for name in alpha beta; do
    mkdir -p "$pair/$name/src"
    printf '{"name": "%s", "title": "%s", "description": "One of two.", "author": "kestrovane",\n "commands": [{"name": "run", "title": "Run", "description": "Runs.", "mode": "no-view"}]}\n' \
      "$name" "${name^}" > "$pair/$name/package.json"
    printf 'export default async function Command() {}\n' > "$pair/$name/src/run.ts"
  done
  mkdir -p "$partial/src"
  cat > "$partial/package.json" <<'MANIFEST'
{"name": "partial-notes", "title": "Partial Notes", "description": "Notes, one command short.", "author": "kestrovane",
 "commands": [{"name": "new-note", "title": "New Note", "description": "Writes a note.", "mode": "no-view"},
              {"name": "search-notes", "title": "Search Notes", "description": "Finds a note.", "mode": "view"}]}
MANIFEST
  printf 'export default async function Command() {}\n' > "$partial/src/new-note.ts"
  import_typed() { # path: typed into the import field, replacing what it held
    scroll_to_import
    click_in_settings 500 518
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    xdotool key Return
  }
  import_typed "~/extensions/extension-pair"
  sleep 2 && shot 12-settings-several-extensions
  check "a folder of two extensions is refused in red" shows_colour 12-settings-several-extensions D72C2C
  check "a folder of two extensions imports neither" sh -c "! test -e '$HOME/.kestrovane/raycast-imports/kestrovane-alpha'"
  import_typed "~/extensions/partial-notes"
  check "an extension one of whose commands has no source is imported" wait_until 60 imported kestrovane-partial-notes
  sleep 1.5 && shot 12-settings-partly-imported
  check "the status line says in amber that a command cannot run" shows_colour 12-settings-partly-imported A85D00
  sidebar_pick "partial notes" 112
  sleep 0.8 && shot 12-settings-unavailable-command
  check "the extension's page says in amber why its command cannot run" shows_colour 12-settings-unavailable-command A85D00
  sidebar_search ""
  xdotool windowactivate --sync "$(settings_window)" key ctrl+q
  wait_until 5 settings_gone
  quit_with kill -TERM "$app" >/dev/null
}
