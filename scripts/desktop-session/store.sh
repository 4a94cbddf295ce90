# Imported extensions, offline: the sample and the JavaScript tour from the test fixtures,
# an extension whose command needs an account and a form the Node.js host renders, a
# command that shows what xclip put on the clipboard and a habit counter that sets its own
# subtitle, opens its own settings and launches its other commands as a list loads, each
# imported by typing its path; views whose data arrives late and a list that filters
# itself; controlled forms filled in from the keyboard; then the store's catalogue, paged.
# The launcher runs on a session bus with its accessibility on, as on a desktop, so that
# the texts the panel shows are read from its accessible tree.
store_group() {
  [ -x "$out/accessible-tree" ] ||
    { echo "FAIL store: cannot build the accessibility reader (libatspi2.0-dev)"; failures=$((failures + 1)); return; }
  start_session_bus accessible || { echo "skip store: no dbus-daemon"; return; }
  # A host script that runs outside this launcher, as another run's host would.
  python3 -c 'import time; time.sleep(600)' "$out/elsewhere/host.cjs" &
  local stranger=$!
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  wait_until 20 tray_icon_docked
  check "a host script outside the launcher is not taken for the launcher's host" javascript_host_idle
  prepare_store_fixtures
  store_check
  kill "$stranger"
  quit_with kill -TERM "$app" >/dev/null
  stop_session_bus
}

prepare_store_fixtures() {
  cp -r "$sources/Tests/Fixtures/store/import-sample" "$sources/Tests/Fixtures/store/javascript-tour" \
    "$sources/Tests/Fixtures/store/late-data" \
    "$sources/Tests/Fixtures/store/javascript-forms" "$store_fixtures/"
  mkdir -p "$store_fixtures/issue-tracker/src"
  cat > "$store_fixtures/issue-tracker/package.json" <<'MANIFEST'
{"name": "issue-tracker", "title": "Issue Tracker", "description": "Lists your issues.", "author": "kestrovane",
 "preferences": [{"name": "token", "title": "API Token", "type": "password", "required": true}],
 "commands": [{"name": "issues", "title": "My Issues", "description": "Lists your issues.", "mode": "view"}],
 "dependencies": {"@raycast/api": "1.0.0"}}
MANIFEST
  cat > "$store_fixtures/issue-tracker/src/issues.tsx" <<'SOURCE'
import { List } from "@raycast/api";
import { withAccessToken } from "./auth";
function Issues() { return <List><List.Item title="First issue" /></List>; }
export default withAccessToken({ authorize: async () => "token" })(Issues);
SOURCE
  printf 'export const withAccessToken = () => (view) => view;\n' > "$store_fixtures/issue-tracker/src/auth.ts"
  # A form whose fields come from code: no static reading claims it, so the Node.js host renders it.
  mkdir -p "$store_fixtures/trip-planner/src"
  cat > "$store_fixtures/trip-planner/package.json" <<'MANIFEST'
{"name": "trip-planner", "title": "Trip Planner", "description": "Plans a trip.", "author": "kestrovane",
 "commands": [{"name": "trip", "title": "Plan Trip", "description": "Plans a trip.", "mode": "view"}],
 "dependencies": {"@raycast/api": "1.0.0"}}
MANIFEST
  cat > "$store_fixtures/trip-planner/src/trip.tsx" <<'SOURCE'
import { Action, ActionPanel, Form, showToast } from "@raycast/api";

const towns = ["Oslo", "Bergen", "Tromsø"];

export default function Command() {
  async function plan(values: { town: string }) {
    await showToast({ title: `Trip to ${values.town} planned` });
  }
  return (
    <Form
      navigationTitle="Plan Trip"
      actions={
        <ActionPanel>
          <Action.SubmitForm title="Plan Trip" onSubmit={plan} />
        </ActionPanel>
      }
    >
      <Form.Dropdown id="town" title="Town" defaultValue="Bergen">
        {towns.map((town) => (
          <Form.Dropdown.Item key={town} value={town} title={town} />
        ))}
      </Form.Dropdown>
      <Form.DatePicker id="departure" title="Departure" type={Form.DatePicker.Type.Date} />
    </Form>
  );
}
SOURCE
  cp -r "$sources/Tests/Fixtures/store/habit-tracker" "$store_fixtures/"
  # A list of what the clipboard holds, read when the list opens.
  mkdir -p "$store_fixtures/clipboard-reader/src"
  cat > "$store_fixtures/clipboard-reader/package.json" <<'MANIFEST'
{"name": "clipboard-reader", "title": "Clipboard Reader", "description": "Shows the copied text.", "author": "kestrovane",
 "commands": [{"name": "copied", "title": "Show Copied Text", "description": "Shows the copied text.", "mode": "view"}],
 "dependencies": {"@raycast/api": "1.0.0"}}
MANIFEST
  cat > "$store_fixtures/clipboard-reader/src/copied.tsx" <<'SOURCE'
import { Clipboard, List } from "@raycast/api";
import { useEffect, useState } from "react";

export default function Command() {
  const [text, setText] = useState<string>();
  const [failure, setFailure] = useState<string>();
  useEffect(() => {
    Clipboard.readText().then((copied) => setText(copied ?? "The clipboard holds no text"), (error) => setFailure(String(error)));
  }, []);
  return (
    <List isLoading={text === undefined && failure === undefined}>
      {text !== undefined && <List.Item title={text} subtitle="Copied" />}
      {failure !== undefined && <List.Item title={failure} />}
    </List>
  );
}
SOURCE
  # The store's catalogue as a refresh would have left it: 130 extensions, so it pages.
  mkdir -p "$HOME/.kestrovane/raycast-store"
  python3 - "$HOME/.kestrovane/raycast-store/catalog-cache.json" <<'CATALOG'
import json, sys
extensions = [{"slug": f"sample-{n:03}", "packageName": f"sample-{n:03}", "title": f"Sample Extension {n:03}",
               "description": f"Fixture entry number {n}.", "author": "kestrovane", "categories": ["Productivity"],
               "keywords": ["sample"], "commandCount": 1 + n % 3} for n in range(1, 131)]
json.dump({"version": 1, "generatedAt": "2026-12-01T00:00:00Z", "extensions": extensions}, open(sys.argv[1], "w"))
CATALOG
}
store_import() { # fixture folder, import id, screenshot prefix
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 20 "~/extensions/$1"
  sleep 0.8
  shot "$3-import-row"
  xdotool key Return
  sleep 0.2 && shot "$3-importing"
  check "typing the path of $1 and Return imports it" wait_until 60 imported "$2"
  sleep 1 && shot "$3-import-result"
  xdotool key Escape Escape && wait_until 5 panel_hidden
}
open_imported() { # the command's title, screenshot name
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 30 "$1"
  sleep 0.8
  xdotool key Return
  sleep 1.5 && shot "$2"
}
descendants() { # pid: its children, theirs, and so on
  local child
  for child in $(pgrep -P "$1"); do echo "$child"; descendants "$child"; done
}
javascript_host_runs() { # the launcher's own host, started by it or by a node wrapper it runs
  local pid
  for pid in $(descendants "$app"); do
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'host\.cjs' && return 0
  done
  return 1
}
javascript_host_idle() { ! javascript_host_runs; }
clipboard_starts() { [[ "$(timeout 5 "$out/clipboard-text")" == "$1"* ]]; }
shows_text() { # text: a showing accessible of the launcher's windows is named so
  timeout 10 "$out/accessible-tree" "$app" | tee "$out/store-accessible-tree.txt" |
    awk -F'\t' -v text="$1" '$2 ~ /showing/ && $3 == text { found = 1 } END { exit !found }'
}
store_check() {
  store_import import-sample kestrovane-import-sample 40
  open_imported "copy greeting" 41-no-view-command
  check "the no-view command copies its text" wait_until 10 clipboard_is "Hello from an import"
  wait_until 5 panel_hidden
  open_imported "links" 42-static-list
  check "the static list opens natively in the panel" panel_shown
  xdotool key Escape Escape && wait_until 5 panel_hidden
  open_imported "note" 43-static-form
  xdotool key Return
  sleep 1 && shot 43-static-form-view
  check "the static form asks its fields over the panel" panel_shown
  # Pressed at once: the prompt, the form and the panel each take one.
  xdotool key Escape Escape Escape
  check "Escape pressed three times leaves the prompt, the form and the launcher" wait_until 5 panel_hidden

  store_import javascript-tour kestrovane-javascript-tour 44
  open_imported "fruit" 45-javascript-list
  check "the JavaScript list runs in the Node.js host" wait_until 20 javascript_host_runs
  sleep 1 && shot 45-javascript-list-rows
  xdotool type --delay 60 "ap"
  sleep 1.5 && shot 46-javascript-list-filtered
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden
  open_imported "new note" 47-javascript-form
  xdotool key Return
  sleep 1.5 && shot 47-javascript-form-view
  check "the tour's note form opens in the launcher's form view" shows_text "Pinned"
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden

  store_import trip-planner kestrovane-trip-planner 47a
  open_imported "plan trip" 47b-javascript-form-row
  xdotool key Return
  sleep 1.5 && shot 47c-javascript-form-view
  check "the Node.js host renders the trip form in the launcher's form view" panel_shown
  xdotool key Return
  sleep 1 && shot 47d-javascript-form-submitted
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden

  store_import clipboard-reader kestrovane-clipboard-reader 47e
  printf 'Copied by xclip' | xclip -selection clipboard
  open_imported "show copied text" 47f-clipboard-read
  check "a JavaScript command reads what xclip put on the clipboard and the panel shows it" \
    wait_until 10 shows_text "Copied by xclip"
  shot 47g-clipboard-shown
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden

  store_import habit-tracker kestrovane-habit-tracker 47h
  open_imported "log habit" 47i-habit-logged
  check "a command without a view closes the launcher once it has counted" wait_until 10 panel_hidden
  check "the command's subtitle is stored with its import" wait_until 10 grep -qF '"1 today"' \
    "$HOME/.kestrovane/raycast-imports/kestrovane-habit-tracker/kestrovane-command-subtitles.json"
  # The rows' accessible names are their titles; a row's subtitle is what the search finds it by.
  xdotool key ctrl+space && wait_until 5 panel_focused
  xdotool type --delay 30 "1 today"
  sleep 0.8 && shot 47j-habit-subtitle
  check "the command's row shows the subtitle it set, and is found by it" shows_text "Log Habit"
  xdotool key Escape Escape && wait_until 5 panel_hidden
  open_imported "habit settings" 47k-habit-settings
  check "a command that opens its preferences shows the settings window" wait_until 10 settings_shown
  sleep 1 && shot 47l-habit-settings-page
  check "the settings window shows the command's own preferences" shows_text "Play a sound"
  xdotool windowactivate --sync "$(settings_window)" key ctrl+q
  wait_until 5 settings_gone
  # With no habits kept, the list hands over to the habits as it loads, and counts once
  # in the background.
  open_imported "check in" 47m-habit-check-in
  check "a list that launches another command as it loads hands over to it" wait_until 10 shows_text "No habits yet"
  check "the command the list launched in the background has counted" grep -qF '"2 today"' \
    "$HOME/.kestrovane/raycast-imports/kestrovane-habit-tracker/kestrovane-command-subtitles.json"
  shot 47n-habit-check-in-handed-over
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden

  store_import issue-tracker kestrovane-issue-tracker 48
  open_imported "my issues" 49-account-gate
  xdotool key Return
  sleep 1 && shot 49-account-panel
  check "a command that needs an account shows the account panel" panel_shown
  xdotool key Escape Escape && wait_until 5 panel_hidden

  # Its server's port is closed: what it reads fails.
  store_import late-data kestrovane-late-data 49a
  open_imported "uptime" 49b-late-detail-row
  xdotool key Return
  sleep 1.5 && shot 49c-late-detail
  xdotool key Return
  check "a detail shows what its program answered after the first render" wait_until 10 clipboard_starts "Uptime: up"
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden
  open_imported "symbols" 49d-self-filtering-list
  xdotool type --delay 60 "art"
  sleep 1.5 && shot 49e-self-filtering-list-art
  xdotool key Return
  check "a list that filters itself shows its own first match for art" wait_until 10 clipboard_is "Sculpture"
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden
  open_imported "news" 49f-news-failure
  sleep 1 && shot 49g-news-failure-toast
  xdotool key Return
  check "a failure while a list loads leaves the first row selected" wait_until 10 clipboard_is "Welcome back"
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden

  # Controlled fields typed into from the keyboard alone, faster than the host answers.
  store_import javascript-forms kestrovane-javascript-forms 49h
  open_imported "unix timestamp" 49i-controlled-form-row
  xdotool key Return
  sleep 1.5 && shot 49i-controlled-form
  local part
  for part in 2023 11 14 9 30; do
    xdotool type --delay 15 "$part" && xdotool key Tab
  done
  xdotool type --delay 15 5
  sleep 1 && shot 49j-controlled-form-typed
  xdotool key Return
  check "Tab moves between a controlled form's fields and Return copies the date typed into them" \
    wait_until 10 clipboard_is "1699954205"
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden
  open_imported "quick note" 49k-controlled-text-area-row
  xdotool key Return
  sleep 1.5 && shot 49k-controlled-text-area
  xdotool type --delay 5 "hello world"
  xdotool key shift+Return && xdotool type --delay 5 "again"
  sleep 1 && shot 49l-controlled-text-area-typed
  xdotool key Return
  check "a controlled text area keeps what is typed in order" wait_until 10 clipboard_is "hello world
again"
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden
  open_imported "make password" 49m-form-actions-row
  xdotool key Return
  sleep 1.5 && shot 49m-form-actions
  xdotool key Return && sleep 1 && xdotool key ctrl+k
  sleep 0.8 && shot 49n-form-action-palette
  xdotool key Escape ctrl+shift+c
  check "a form's action runs by its own shortcut" wait_until 10 clipboard_is "dmu3ahry7env"
  xdotool key Escape Escape Escape && wait_until 5 panel_hidden

  open_imported "store" 50-store-catalogue
  check "the Store command opens in the panel" panel_shown
  xdotool key --delay 15 --repeat 125 Down
  sleep 1.5 && shot 51-store-next-page
  xdotool key Escape Escape && wait_until 5 panel_hidden
}
