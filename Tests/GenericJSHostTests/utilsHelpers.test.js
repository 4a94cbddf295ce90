"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { h, api, startCommand, hostModule, configuration, attachedState } = require("./support");

const utilities = hostModule("utils/utilsModule");
const { sessionState } = hostModule("api/sessionContext");
const { showFailureToast, getFavicon, getAvatarIcon, getProgressIcon, createDeeplink, DeeplinkType } = utilities;

const svgOf = (address) => {
  assert.ok(address.startsWith("data:image/svg+xml,"), address);
  return decodeURIComponent(address.slice("data:image/svg+xml,".length));
};

test("showFailureToast shows the error's message under its title", async () => {
  const cases = [
    [new Error("Disk full"), {}, "Something went wrong — Disk full"],
    ["Timed out", { title: "Could not sync" }, "Could not sync — Timed out"],
  ];
  for (const [error, options, value] of cases) {
    attachedState(configuration());
    await showFailureToast(error, options);
    assert.deepEqual(sessionState().takeEffects(), [{ kind: "toast", value, style: "failure" }]);
  }
});

test("getFavicon names the site's own favicon over https, else the fallback", () => {
  const cases = [
    ["https://www.example.com/some/page?q=1", {}, { source: "https://www.example.com/favicon.ico", fallback: "link" }],
    ["http://example.com:8080", { fallback: "globe", mask: "circle" }, { source: "https://example.com:8080/favicon.ico", fallback: "globe", mask: "circle" }],
    [new URL("https://docs.example.org/a"), {}, { source: "https://docs.example.org/favicon.ico", fallback: "link" }],
    ["not a web address", { fallback: "globe" }, "globe"],
    ["file:///home/me/page.html", {}, "link"],
  ];
  for (const [url, options, icon] of cases) {
    assert.deepEqual(getFavicon(url, options), icon, String(url));
  }
});

test("a favicon reaches the snapshot as a web address with its fallback symbol", async () => {
  const { first } = await startCommand(() => h(api.List, null, h(api.List.Item, { id: "site", title: "Site", icon: getFavicon("https://example.com/x") })));
  const { icon, iconFallback } = first.surface.list.items[0];
  assert.deepEqual({ icon, iconFallback }, { icon: "https://example.com/favicon.ico", iconFallback: "link" });
});

test("getAvatarIcon draws the name's initials on a colour chosen by the name", () => {
  const cases = [
    ["Ada Lovelace", {}, ">AL</text>"],
    ["grace", {}, ">G</text>"],
    ["Émile Zola Extra", {}, ">ÉZ</text>"],
    ["<script>", {}, ">&#60;</text>"],
    ["Ada", { background: "#123456", gradient: false }, 'fill="#123456"'],
  ];
  for (const [name, options, part] of cases) {
    assert.ok(svgOf(getAvatarIcon(name, options)).includes(part), `${name}: ${part}`);
  }
  assert.equal(getAvatarIcon("Ada Lovelace"), getAvatarIcon("Ada Lovelace"));
  assert.ok(!svgOf(getAvatarIcon("Ada", { gradient: false })).includes("url(#shade)"));
});

test("getProgressIcon fills a disc clockwise from the top", () => {
  const cases = [
    [0, "#ff0000", (svg) => !svg.includes("<path")],
    [0.25, "#ff0000", (svg) => svg.includes('d="M32 32 L32 2 A30 30 0 0 1 62.000 32.000 Z" fill="#ff0000"')],
    [0.75, "green", (svg) => svg.includes("A30 30 0 1 1 2.000 32.000 Z") && svg.includes('fill="#59d499"')],
    [1.5, "#00ff00", (svg) => svg.includes('<circle cx="32" cy="32" r="30" fill="#00ff00"/>')],
  ];
  for (const [progress, color, holds] of cases) {
    assert.ok(holds(svgOf(getProgressIcon(progress, color))), `${progress}`);
  }
});

test("createDeeplink makes a kestrovane link to a command", () => {
  attachedState(configuration({ storagePath: "/home/me/.kestrovane/raycast-imports/acme-notes/local-storage.json" }), "search-notes");
  const cases = [
    [{}, "kestrovane://extensions/acme-notes/search-notes"],
    [{ command: "new-note", arguments: { title: "Groceries" }, launchType: "background" },
      "kestrovane://extensions/acme-notes/new-note?arguments=%7B%22title%22%3A%22Groceries%22%7D&launchType=background"],
    [{ ownerOrAuthorName: "jane", extensionName: "todo list", command: "add", fallbackText: "milk & eggs" },
      "kestrovane://extensions/jane/todo%20list/add?fallbackText=milk+%26+eggs"],
    [{ type: DeeplinkType.ScriptCommand, command: "backup", arguments: { target: "usb" } }, "kestrovane://script-commands/backup?arguments=%7B%22target%22%3A%22usb%22%7D"],
  ];
  for (const [options, link] of cases) {
    assert.equal(createDeeplink(options), link);
  }
});

test("what cannot work here fails at its first call with a sentence saying so", async () => {
  const oauth = "Kestrovane does not offer OAuth sign-in to extensions; use the extension's API key preference if it has one.";
  const sqlite = "This command reads an SQLite database, which Kestrovane cannot open: its Node.js has no SQLite.";
  const rejecting = [
    [() => utilities.runAppleScript('tell application "Finder" to activate'), "This command runs AppleScript (runAppleScript), which needs macOS."],
    [() => utilities.executeSQL("/home/me/db.sqlite", "select 1"), sqlite],
  ];
  for (const [call, message] of rejecting) {
    await assert.rejects(call(), { message });
  }
  const throwing = [
    [() => utilities.useSQL("/home/me/db.sqlite", "select 1"), sqlite],
    [() => utilities.useAI("Summarise"), "This command uses AI (useAI), which Kestrovane does not offer to extensions."],
    [() => utilities.withAccessToken({ authorize: async () => "token" }), oauth],
    [() => utilities.getAccessToken(), oauth],
    [() => utilities.OAuthService.github({ scope: "repo" }), oauth],
    [() => new utilities.OAuthService({ client: {} }), oauth],
  ];
  for (const [call, message] of throwing) {
    assert.throws(call, { message });
  }
});
