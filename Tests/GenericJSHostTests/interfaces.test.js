"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { api, hostModule, runHost, startRequest, bundleStoreCommand } = require("./support");

const { readableMessage } = hostModule("rendering/renderErrors");
const invoke = (id, actionID, values = {}) => ({ id, method: "action.invoke", params: { actionID, values } });

// Store commands bundled as the import bundles them, run by the built host.
test("store commands run with the host's modules, and what it lacks is named", async (t) => {
  const cases = [
    {
      name: "a component the host lacks",
      command: "menu-bar.tsx",
      error: "This command uses MenuBarExtra, which Kestrovane does not provide.",
    },
    {
      name: "an action the host lacks",
      command: "quicklink.tsx",
      error: "This command uses Action.CreateQuicklink, which Kestrovane does not provide.",
    },
    {
      name: "a component that is undefined names where it was rendered",
      command: "undefined-component.tsx",
      error: "A component rendered something that is not a component (got: undefined). Check that what it renders is imported and exported correctly. (in Row)",
    },
    {
      name: "older names of what the host has",
      command: "older-names.tsx",
      result: {
        surface: {
          type: "list",
          list: {
            isLoading: false,
            isShowingDetail: false,
            items: [{
              id: "site", title: "Site", keywords: [], icon: "https://example.com/logo.png", iconMask: "circle", accessories: [],
              actions: [
                { id: "site/0", title: "Open in Browser", kind: "openinbrowser", target: "https://example.com" },
                { id: "site/1", title: "Send", kind: "submitform" },
              ],
            }],
          },
        },
        effects: [{ kind: "toast", value: "Loaded", style: "success" }],
      },
    },
    {
      name: "arguments, launch type and fallback text reach a view command",
      command: "greeting.tsx",
      start: { arguments: { name: "Ada" }, launchType: "background", fallbackText: "ada lovelace" },
      result: { surface: { type: "detail", detail: { markdown: "Hello Ada (background, ada lovelace)", isLoading: false, metadata: [], actions: [] } }, effects: [] },
    },
    {
      name: "a view command launched without them",
      command: "greeting.tsx",
      result: { surface: { type: "detail", detail: { markdown: "Hello undefined (userInitiated, no fallback)", isLoading: false, metadata: [], actions: [] } }, effects: [] },
    },
    {
      name: "arguments reach a command without a view",
      command: "greeting-no-view.ts",
      start: { commandMode: "no-view", arguments: { name: "Grace" } },
      result: { surface: { type: "none" }, effects: [{ kind: "hud", value: "Hello Grace" }, { kind: "close-main-window" }] },
    },
  ];
  for (const { name, command, start = {}, error, result } of cases) {
    await t.test(name, async () => {
      const { lines } = await runHost(bundleStoreCommand(command), [startRequest("x", start)]);
      assert.deepEqual(JSON.parse(lines[0]), error ? { id: "x", error } : { id: "x", result });
    });
  }
});

test("a store command using @raycast/utils searches as the user types", async () => {
  const { lines } = await runHost(bundleStoreCommand("repositories.tsx"), [
    startRequest("1"),
    invoke("2", "__kestrovane-search__", { query: "n" }),
    invoke("3", "__kestrovane-search__", { query: "fail" }),
  ]);
  const answers = lines.map((line) => JSON.parse(line).result);
  assert.deepEqual(answers[0].surface.list.items.map((item) => item.id), ["kestrovane", "launcher", "notes"]);
  assert.deepEqual(answers[1].surface.list.items.map((item) => item.id), ["kestrovane", "launcher", "notes"].filter((id) => id.includes("n")));
  assert.deepEqual(answers[2].effects, [{ kind: "toast", value: "Could not search — The search service is down", style: "failure" }]);
});

test("the modules name what they lack and stay quiet for what bundlers and inspection probe", () => {
  const utilities = hostModule("utils/utilsModule");
  const named = [
    [() => api.MenuBarExtra, "MenuBarExtra"],
    [() => api.getApplications, "getApplications"],
    [() => api.Clipboard.clear, "Clipboard.clear"],
    [() => api.List.Item.Detail.Metadata.Foo, "List.Item.Detail.Metadata.Foo"],
    [() => api.Form.LinkAccessory, "Form.LinkAccessory"],
    [() => api.LocalStorage.keys, "LocalStorage.keys"],
    [() => utilities.withCache, "withCache"],
  ];
  for (const [read, name] of named) {
    assert.throws(read, { message: `This command uses ${name}, which Kestrovane does not provide.` });
  }
  for (const module of [api, utilities]) {
    for (const quiet of ["__esModule", "default", "then", "toJSON", Symbol.iterator]) {
      assert.equal(module[quiet], undefined, String(quiet));
    }
    assert.equal("MenuBarExtra" in module, false);
    assert.match(require("node:util").inspect(module), /^Object/);
  }
  assert.equal(api.List.Item.defaultProps, undefined);
  assert.equal(api.Action.displayName, "Action");
});

test("older names stand for the current ones", () => {
  const aliases = [
    ["ToastStyle", api.Toast.Style], ["ImageMask", api.Image.Mask], ["ActionPanelItem", api.Action], ["ActionPanelSection", api.ActionPanel.Section],
    ["ActionPanelSubmenu", api.ActionPanel.Submenu], ["CopyToClipboardAction", api.Action.CopyToClipboard], ["OpenAction", api.Action.Open],
    ["OpenInBrowserAction", api.Action.OpenInBrowser], ["OpenWithAction", api.Action.OpenWith], ["PasteAction", api.Action.Paste],
    ["PushAction", api.Action.Push], ["ShowInFinderAction", api.Action.ShowInFinder], ["SubmitFormAction", api.Action.SubmitForm],
    ["ListItem", api.List.Item], ["ListSection", api.List.Section], ["copyTextToClipboard", api.Clipboard.copy], ["pasteText", api.Clipboard.paste],
    ["allLocalStorageItems", api.LocalStorage.allItems], ["getLocalStorageItem", api.LocalStorage.getItem], ["setLocalStorageItem", api.LocalStorage.setItem],
    ["removeLocalStorageItem", api.LocalStorage.removeItem], ["clearLocalStorage", api.LocalStorage.clear],
  ];
  for (const [name, current] of aliases) {
    assert.equal(api[name], current, name);
  }
  assert.equal(api.ActionPanel.Item, api.Action);
});

test("React's minified errors read as their messages", () => {
  const address = (code, ...values) =>
    `Minified React error #${code}; visit https://reactjs.org/docs/error-decoder.html?invariant=${code}${values.map((value) => `&args[]=${encodeURIComponent(value)}`).join("")} for the full message or use the non-minified dev environment for full errors and additional helpful warnings.`;
  const cases = [
    [address(31, "object with keys {title}"), "Objects are not valid as a React child (found: object with keys {title}). To render a collection of children, use an array instead."],
    [address(185), "Maximum update depth exceeded: a component keeps updating its state as it updates."],
    [address(321), "Invalid hook call: hooks can only be called inside the body of a function component."],
    [address(999, "a", "b"), "React failed with its error 999 (a, b)."],
    ["Cannot read properties of undefined", "Cannot read properties of undefined"],
  ];
  for (const [message, readable] of cases) {
    assert.equal(readableMessage(message), readable);
  }
});
