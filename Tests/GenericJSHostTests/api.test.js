"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { api, h, startCommand, configuration, attachedState, hostModule, temporaryFolder, withFullDisk } = require("./support");

const { sessionState } = hostModule("api/sessionContext");
const { changeStorage, lockRules } = hostModule("api/localStorageFile");

function started(overrides = {}) {
  return attachedState(configuration(overrides)).configuration;
}

test("feedback and opening become effects of the next answer", async (t) => {
  const cases = [
    { name: "a toast and its updates", run: async () => { const toast = await api.showToast({ style: api.Toast.Style.Animated, title: "Saving" }); toast.style = api.Toast.Style.Failure; toast.message = "disk full"; },
      effects: [{ kind: "toast", value: "Saving", style: "animated" }, { kind: "toast", value: "Saving", style: "failure" }, { kind: "toast", value: "Saving — disk full", style: "failure" }] },
    { name: "a toast from style and title", run: () => api.showToast(api.Toast.Style.Success, "Done"), effects: [{ kind: "toast", value: "Done", style: "success" }] },
    { name: "a heads-up message closes the window", run: () => api.showHUD("Copied"), effects: [{ kind: "hud", value: "Copied" }, { kind: "close-main-window" }] },
    { name: "closing the window", run: () => api.closeMainWindow(), effects: [{ kind: "close-main-window" }] },
    { name: "opening with an application", run: () => api.open("https://example.com", "firefox"), effects: [{ kind: "open", value: "https://example.com", application: "firefox" }] },
    { name: "showing in the file manager opens the folder", run: () => api.showInFinder("/home/me/report.pdf"), effects: [{ kind: "open", value: "/home/me" }] },
    { name: "copying", run: () => api.Clipboard.copy({ text: "hello" }), effects: [{ kind: "copy", value: "hello" }] },
    { name: "pasting into the window that was active", run: () => api.Clipboard.paste({ text: "pasted" }), effects: [{ kind: "paste", value: "pasted" }] },
    { name: "a subtitle for the command", run: () => api.updateCommandMetadata({ subtitle: "3 open" }), effects: [{ kind: "command-metadata", value: "3 open" }] },
    { name: "the command's own subtitle back", run: () => api.updateCommandMetadata({ subtitle: null }), effects: [{ kind: "command-metadata" }] },
    { name: "metadata without a subtitle changes nothing", run: () => api.updateCommandMetadata({}), effects: [] },
    {
      name: "launching another command with its arguments and context",
      run: () => api.launchCommand({ name: "show-count", type: api.LaunchType.Background, arguments: { step: 2 }, context: { delta: -1, from: "decrement" } }),
      effects: [{ kind: "launch-command", value: "show-count", launch: { type: "background", arguments: { step: "2" }, context: '{"delta":-1,"from":"decrement"}' } }],
    },
    {
      name: "launching a command of a named extension",
      run: () => api.launchCommand({ name: "search", type: api.LaunchType.UserInitiated, extensionName: "notes", ownerOrAuthorName: "ada" }),
      effects: [{ kind: "launch-command", value: "search", launch: { type: "userInitiated", arguments: {}, extensionName: "notes", ownerOrAuthorName: "ada" } }],
    },
    { name: "the extension's preferences", run: () => api.openExtensionPreferences(), effects: [{ kind: "open-preferences" }] },
    { name: "the command's preferences", run: () => api.openCommandPreferences(), effects: [{ kind: "open-preferences", value: "command" }] },
  ];
  for (const { name, run, effects } of cases) {
    await t.test(name, async () => {
      started();
      await run();
      assert.deepEqual(sessionState().takeEffects(), effects);
    });
  }
});

test("what Kestrovane does not offer, or a call it cannot carry out, rejects with one sentence", async () => {
  started();
  const cases = [
    [() => api.Clipboard.readText({ offset: 1 }), "Kestrovane reads only the clipboard's current text, not its earlier entries."],
    [() => api.getSelectedText(), "Kestrovane does not let extensions read the selected text."],
    [() => api.getFrontmostApplication(), "Kestrovane does not let extensions ask which application is in front."],
    [() => api.launchCommand({ type: api.LaunchType.UserInitiated }), "launchCommand needs the name of the command to launch, as the extension's manifest names it."],
    [() => api.launchCommand({ name: "counter", context: { count: 1n } }), "launchCommand's context must be plain data, such as numbers, texts, lists and objects."],
    [() => api.updateCommandMetadata("3 open"), 'updateCommandMetadata takes an object, such as { subtitle: "3 open" }.'],
    [() => new api.OAuth.PKCEClient({ providerName: "GitHub" }).authorize({}), "Kestrovane does not offer OAuth sign-in to extensions; use the extension's API key preference if it has one."],
    [() => api.AI.ask("hello"), "Kestrovane does not offer AI to extensions."],
  ];
  for (const [call, message] of cases) {
    await assert.rejects(call(), { message });
  }
  assert.deepEqual(sessionState().takeEffects(), []);
});

test("preferences are the stored texts, with the named checkboxes as booleans", () => {
  const settings = started({ booleanPreferenceKeys: ["verbose", "strict"] });
  fs.writeFileSync(settings.preferencesPath, JSON.stringify({ verbose: "true", strict: "false", token: "abc", count: "3" }));
  assert.deepEqual(api.getPreferenceValues(), { verbose: true, strict: false, token: "abc", count: "3" });
  fs.writeFileSync(settings.preferencesPath, "[1]");
  assert.deepEqual(api.getPreferenceValues(), {});
});

test("environment names the command's mode, assets and a support folder in the session's home", async () => {
  const { first } = await startCommand(() => h(api.Detail, { markdown: `${api.environment.commandMode} ${api.environment.launchType}` }), { commandMode: "view", assetsPath: "/imports/a/runtime/build/assets" });
  assert.equal(first.surface.detail.markdown, "view userInitiated");
  assert.equal(api.environment.assetsPath, "/imports/a/runtime/build/assets");
  assert.ok(fs.statSync(api.environment.supportPath).isDirectory());
});

test("environment names the command and its extension as the launcher started them, or says it cannot", async (t) => {
  const missing = (name) => ({ message: `This command uses environment.${name}, which Kestrovane does not provide.` });
  const cases = [
    {
      name: "the names the launcher gave",
      start: { commandName: "log-habit", extensionName: "habit-tracker", ownerOrAuthorName: "ada" },
      reads: { commandName: "log-habit", extensionName: "habit-tracker", ownerOrAuthorName: "ada" },
    },
    { name: "a start without them", start: {}, reads: { commandName: "command", extensionName: missing("extensionName"), ownerOrAuthorName: missing("ownerOrAuthorName") } },
    { name: "a member the host lacks", start: {}, reads: { hasAccessTo: missing("hasAccessTo") } },
  ];
  for (const { name, start, reads } of cases) {
    await t.test(name, async () => {
      await startCommand(() => h(api.Detail, { markdown: "" }), start);
      for (const [member, expected] of Object.entries(reads)) {
        if (typeof expected === "string") {
          assert.equal(api.environment[member], expected, member);
        } else {
          assert.throws(() => api.environment[member], expected, member);
        }
      }
    });
  }
  assert.match(api.environment.raycastVersion, /^1\.\d+\.\d+$/);
  assert.equal(api.environment.then, undefined, "promises probe it quietly");
});

test("local storage keeps other keys and their JSON types, in the launcher's layout", async () => {
  const settings = started();
  fs.writeFileSync(settings.storagePath, JSON.stringify({ count: 3, flag: true, "z/key": "a/b" }));
  await api.LocalStorage.setItem("name", "Ada");
  await api.LocalStorage.setItem("age", 36);
  await api.LocalStorage.removeItem("flag");
  assert.equal(fs.readFileSync(settings.storagePath, "utf8"), '{\n  "age" : 36,\n  "count" : 3,\n  "name" : "Ada",\n  "z/key" : "a/b"\n}');
  assert.equal(await api.LocalStorage.getItem("count"), 3);
  assert.deepEqual(await api.LocalStorage.allItems(), { age: 36, count: 3, name: "Ada", "z/key": "a/b" });
  assert.equal(fs.statSync(settings.storagePath).mode & 0o777, 0o600);
  assert.equal(fs.existsSync(`${settings.storagePath}.lock`), false);
  await api.LocalStorage.clear();
  assert.deepEqual(await api.LocalStorage.allItems(), {});
});

test("local storage never replaces a file it cannot parse", async (t) => {
  for (const content of ["{broken", "[1,2]", "null"]) {
    await t.test(content, async () => {
      const settings = started();
      fs.writeFileSync(settings.storagePath, content);
      await assert.rejects(api.LocalStorage.setItem("k", "v"), /is not valid JSON\. Fix or remove that file and try again\./);
      await assert.rejects(api.LocalStorage.clear(), /is not valid JSON/);
      assert.equal(fs.readFileSync(settings.storagePath, "utf8"), content);
      assert.equal(await api.LocalStorage.getItem("k"), undefined);
      assert.equal(fs.existsSync(`${settings.storagePath}.lock`), false);
    });
  }
});

// A clock that moves only when the waiter pauses.
function pausingEnvironment({ alive }) {
  let now = Date.now();
  const pauses = [];
  return {
    pauses,
    now: () => now,
    pause: async (milliseconds) => { pauses.push(milliseconds); now += milliseconds; },
    processExists: () => alive,
  };
}

test("the storage lock is waited for, broken when stale and given up after its wait", async (t) => {
  const cases = [
    { name: "a live owner holds it for the whole wait", alive: true, age: 0, outcome: "busy", pauses: lockRules.waitMilliseconds / lockRules.retryMilliseconds },
    { name: "an owner that is gone", alive: false, age: 0, outcome: "written", pauses: 0 },
    { name: "a lock older than ten seconds", alive: true, age: lockRules.staleMilliseconds + 1000, outcome: "written", pauses: 0 },
  ];
  for (const { name, alive, age, outcome, pauses } of cases) {
    await t.test(name, async () => {
      const folder = temporaryFolder();
      const storage = path.join(folder, "local-storage.json");
      const lock = `${storage}.lock`;
      fs.writeFileSync(lock, "999999");
      const environment = pausingEnvironment({ alive });
      const written = new Date(environment.now() - age);
      fs.utimesSync(lock, written, written);
      const change = changeStorage(storage, (members) => { members.key = "value"; }, environment);
      if (outcome === "busy") {
        await assert.rejects(change, { message: "LocalStorage is in use by another program for too long; try again in a moment." });
        assert.equal(fs.readFileSync(lock, "utf8"), "999999");
        assert.equal(fs.existsSync(storage), false);
      } else {
        await change;
        assert.deepEqual(JSON.parse(fs.readFileSync(storage, "utf8")), { key: "value" });
        assert.equal(fs.existsSync(lock), false);
      }
      assert.equal(environment.pauses.length, pauses);
      assert.ok(environment.pauses.every((milliseconds) => milliseconds === lockRules.retryMilliseconds));
    });
  }
});

test("the cache keeps strings by key in the session's home", () => {
  started();
  const cache = new api.Cache({ namespace: "weather" });
  const heard = [];
  cache.subscribe((key, data) => heard.push([key, data]));
  cache.set("city", "Oslo");
  assert.equal(new api.Cache({ namespace: "weather" }).get("city"), "Oslo");
  assert.equal(cache.remove("city"), true);
  assert.equal(cache.isEmpty, true);
  assert.deepEqual(heard, [["city", "Oslo"], ["city", undefined]]);
});

test("a full disk leaves the cache in memory and its file whole, and LocalStorage says why it did not save", async () => {
  const configured = started();
  const cache = new api.Cache({ namespace: "full" });
  cache.set("city", "Oslo");
  await api.LocalStorage.setItem("city", "Oslo");
  const cacheFolder = path.join(process.env.HOME, ".cache", "kestrovane-extension");
  const storageFolder = path.dirname(configured.storagePath);
  const logged = [];
  const consoleError = console.error;
  console.error = (line) => logged.push(line);
  try {
    await withFullDisk(cacheFolder, () => cache.set("city", "Bergen"));
    await withFullDisk(storageFolder, () =>
      assert.rejects(api.LocalStorage.setItem("city", "Bergen"), { code: "ENOSPC" }));
  } finally {
    console.error = consoleError;
  }
  assert.equal(cache.get("city"), "Bergen", "the cache goes on in memory");
  assert.equal(new api.Cache({ namespace: "full" }).get("city"), "Oslo", "its file stays whole");
  assert.equal(await api.LocalStorage.getItem("city"), "Oslo");
  assert.deepEqual(fs.readdirSync(storageFolder).filter((name) => name.endsWith(".tmp")), []);
  assert.deepEqual(logged.map((line) => line.replace(/: ENOSPC.*/, "")),
    ["Could not save the extension's cache", "Could not save the extension's LocalStorage"]);
});

test("a cache beyond its capacity drops the entries set longest ago", () => {
  started();
  const cache = new api.Cache({ namespace: "small", capacity: 12 });
  for (const [key, value] of [["a", "1111"], ["b", "2222"], ["a", "3333"], ["c", "4444"]]) {
    cache.set(key, value);
  }
  assert.deepEqual(["a", "b", "c"].map((key) => new api.Cache({ namespace: "small" }).get(key)), ["3333", undefined, "4444"]);
  cache.set("huge", "x".repeat(50));
  assert.deepEqual(["a", "c", "huge"].map((key) => cache.has(key)), [false, false, true]);
});

test("writers in two processes keep every key under the lock", async () => {
  const { fork } = require("node:child_process");
  const storage = path.join(temporaryFolder(), "local-storage.json");
  const writer = path.join(__dirname, "fixtures", "storage-writer.cjs");
  const module = path.join(__dirname, "..", "..", "Resources", "GenericJSHost", "src", "api", "localStorageFile.js");
  const runs = ["a", "b"].map((prefix) => new Promise((resolve) => fork(writer, [module, storage, prefix, "200"]).on("exit", resolve)));
  assert.deepEqual(await Promise.all(runs), [0, 0]);
  const members = JSON.parse(fs.readFileSync(storage, "utf8"));
  assert.equal(Object.keys(members).length, 400);
  assert.equal(members.a199, 199);
  assert.equal(members.b0, 0);
});

test("the clipboard's text is read with the program the launcher names", async (t) => {
  // A shell script stands in for the clipboard program: it starts in milliseconds even
  // on a loaded machine, well inside the reader's time limit.
  const shell = (script) => ({ clipboardReadExecutablePath: "/bin/sh", clipboardReadArguments: ["-c", script] });
  const cases = [
    { name: "the program's output", settings: shell("printf 'copied\\ntext'"), text: "copied\ntext" },
    {
      name: "the display variables the launcher names reach the program",
      settings: { ...shell('printf "%s %s" "$DISPLAY" "$WAYLAND_DISPLAY"'), clipboardReadEnvironment: { DISPLAY: ":7", WAYLAND_DISPLAY: "wayland-1" } },
      text: ":7 wayland-1",
    },
    { name: "an empty clipboard (xclip)", settings: shell("echo 'Error: target STRING not available' >&2; exit 1"), text: undefined },
    { name: "an empty clipboard (wl-paste)", settings: shell("echo 'Nothing is copied' >&2; exit 1"), text: undefined },
    { name: "a program that fails", settings: shell("echo \"Error: Can't open display: :9\" >&2; exit 1"), error: "Reading the clipboard failed, sh said: Error: Can't open display: :9" },
    { name: "more than the limit", settings: shell("head -c 1048577 /dev/zero | tr '\\0' x"), error: "The clipboard holds more than 1 MiB of text, more than an extension may read." },
    { name: "xclip missing", settings: { clipboardReadExecutablePath: "/nonexistent/xclip" }, error: "Reading the clipboard needs xclip; install it (for example `sudo apt install xclip`) and run the command again." },
    { name: "wl-paste missing", settings: { clipboardReadExecutablePath: "/nonexistent/wl-paste" }, error: "Reading the clipboard needs wl-paste; install it (for example `sudo apt install wl-clipboard`) and run the command again." },
    { name: "no program named", settings: {}, error: "Reading the clipboard needs xclip (on X11) or wl-clipboard (on Wayland); install one and run the command again." },
  ];
  for (const { name, settings, text, error } of cases) {
    await t.test(name, async () => {
      started(settings);
      if (error) {
        await assert.rejects(api.Clipboard.readText(), { message: error });
      } else {
        assert.equal(await api.Clipboard.readText(), text);
        assert.deepEqual(await api.Clipboard.read(), text === undefined ? {} : { text });
      }
    });
  }
  assert.equal(process.env.WAYLAND_DISPLAY, undefined, "the host's own environment gains no display");
  const { clipboardFailure } = hostModule("core/clipboardReader");
  assert.equal(clipboardFailure("/usr/bin/xclip", { killed: true, signal: "SIGTERM" }, ""), "Reading the clipboard took longer than 2 seconds; try again in a moment.");
});
