"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { h, api, React, startCommand, hostModule, withFullDisk } = require("./support");

const { List, Detail, Form, ActionPanel, Action, useNavigation, popToRoot } = api;
const { valueFromText, textFromValue } = hostModule("rendering/formValueText");

test("form texts convert to the values commands read and back", () => {
  const date = new Date(Date.UTC(2026, 2, 4, 5, 6, 7));
  const cases = [
    { kind: "checkbox", text: "true", value: true },
    { kind: "checkbox", text: "1", value: true, back: "true" },
    { kind: "checkbox", text: "false", value: false },
    { kind: "checkbox", text: "", value: false, back: "false" },
    { kind: "datepicker", text: "2026-03-04T05:06:07Z", value: date },
    { kind: "datetimepicker", text: "2026-03-04", value: new Date(Date.UTC(2026, 2, 4, 12)), back: "2026-03-04T12:00:00Z" },
    { kind: "datepicker", text: "", value: null, back: undefined },
    { kind: "datepicker", text: "soon", value: null, back: undefined },
    { kind: "tagpicker", text: "[\"a\",\"b/c\"]", value: ["a", "b/c"] },
    { kind: "filepicker", text: "[\"/home/a.txt\"]", value: ["/home/a.txt"] },
    { kind: "tagpicker", text: "[1]", value: [], back: "[]" },
    { kind: "tagpicker", text: "not json", value: [], back: "[]" },
    { kind: "dropdown", text: "large", value: "large" },
    { kind: "textfield", text: "", value: "" },
  ];
  for (const testCase of cases) {
    const { kind, text, value } = testCase;
    const back = "back" in testCase ? testCase.back : text;
    assert.deepEqual(valueFromText(kind, text), value, `${kind} ${text}`);
    assert.equal(textFromValue(kind, value), back, `${kind} ${text} back`);
  }
});

function formCommand(received) {
  return function Command() {
    const [name, setName] = React.useState("");
    return h(Form, { actions: h(ActionPanel, null, h(Action.SubmitForm, { title: "Save", onSubmit: (values) => received.push(values) })) },
      h(Form.TextField, { id: "name", title: "Name", value: name, onChange: (value) => { received.push({ changed: value }); setName(value.toUpperCase()); } }),
      h(Form.Checkbox, { id: "done", label: "Done", onChange: (value) => received.push({ done: value }) }),
      h(Form.DatePicker, { id: "due", title: "Due", onChange: (value) => received.push({ due: value }) }),
      h(Form.TagPicker, { id: "tags", title: "Tags" }, h(Form.TagPicker.Item, { value: "x", title: "X" })),
      h(Form.Dropdown, { id: "size", title: "Size" }, h(Form.Dropdown.Item, { value: "s", title: "S" }), h(Form.Dropdown.Item, { value: "l", title: "L" })));
  };
}

test("form changes call the changed fields' handlers and keep the values they were written in", async () => {
  const received = [];
  const { session } = await startCommand(formCommand(received));
  const changed = await session.invoke("__kestrovane-form-change__", { name: "ada", done: "false", due: "2026-03-04T05:06:07Z", size: "l" });
  assert.deepEqual(received, [{ changed: "ada" }, { due: new Date(Date.UTC(2026, 2, 4, 5, 6, 7)) }]);
  const values = Object.fromEntries(changed.surface.form.fields.map((field) => [field.id, field.value]));
  assert.deepEqual(values, { name: "ADA", done: "false", due: "2026-03-04T05:06:07Z", tags: undefined, size: "l" });
  await session.invoke("__kestrovane-form-change__", { done: "true" });
  assert.deepEqual(received.at(-1), { done: true });
});

test("submitting runs the submit action with every field's value, by its id or the reserved submit", async (t) => {
  for (const actionID of ["form/0", "submit"]) {
    await t.test(actionID, async () => {
      const received = [];
      const { session } = await startCommand(formCommand(received));
      await session.invoke(actionID, { name: "ada", done: "1", due: "2026-03-04T05:06:07Z", tags: "[\"x\"]" });
      assert.deepEqual(received, [{ name: "ada", done: true, due: new Date(Date.UTC(2026, 2, 4, 5, 6, 7)), tags: ["x"], size: "s" }]);
    });
  }
});

test("Return runs a form's first action whatever its kind, and says so when the form has none", async (t) => {
  const ran = [];
  const cases = [
    { name: "a plain action first", panel: [h(Action, { title: "Generate", onAction: () => ran.push("generate") }), h(Action.SubmitForm, { onSubmit: () => ran.push("submit") })], ran: ["generate"] },
    { name: "a copy first", panel: [h(Action.CopyToClipboard, { title: "Copy Code", content: "42" })], effects: [{ kind: "copy", value: "42" }] },
    { name: "no action", panel: [], effects: [{ kind: "toast", value: "This form has no action to run.", style: "failure" }] },
  ];
  for (const testCase of cases) {
    await t.test(testCase.name, async () => {
      ran.length = 0;
      const { session, first } = await startCommand(() => h(Form, { actions: h(ActionPanel, null, ...testCase.panel) }, h(Form.TextField, { id: "name", title: "Name" })));
      assert.deepEqual(first.surface.form.actions.map((action) => action.id), testCase.panel.map((_, index) => `form/${index}`));
      assert.equal(first.surface.form.submit?.id, first.surface.form.actions[0]?.id);
      const answered = await session.invoke("submit", { name: "Ada" });
      assert.deepEqual(ran, testCase.ran ?? []);
      assert.deepEqual(answered.effects, testCase.effects ?? []);
    });
  }
});

test("a field that stores its value starts the command's next run from it, a password never", async () => {
  const Command = () =>
    h(Form, { actions: h(ActionPanel, null, h(Action.SubmitForm, { onSubmit: () => {} })) },
      h(Form.TextField, { id: "town", title: "Town", storeValue: true }),
      h(Form.PasswordField, { id: "secret", title: "Secret", storeValue: true }),
      h(Form.TextField, { id: "note", title: "Note" }));
  const values = (snapshot) => Object.fromEntries(snapshot.surface.form.fields.map((field) => [field.id, field.value]));
  const { session } = await startCommand(Command);
  await session.invoke("submit", { town: "Oslo", secret: "hunter2", note: "soon" });
  const { first } = await startCommand(Command);
  assert.deepEqual(values(first), { town: "Oslo", secret: undefined, note: undefined });
  const kept = path.join(process.env.HOME, ".kestrovane-form-values", "command.json");
  assert.equal(fs.statSync(kept).mode & 0o777, 0o600);
  assert.doesNotMatch(fs.readFileSync(kept, "utf8"), /hunter2/);
});

test("kept form values the disk has no room for stay whole on disk, are kept, and the action runs", async () => {
  const submitted = [];
  const Command = () =>
    h(Form, { actions: h(ActionPanel, null, h(Action.SubmitForm, { onSubmit: (values) => submitted.push(values.town) })) },
      h(Form.TextField, { id: "town", title: "Town", storeValue: true }),
      h(Form.TextField, { id: "street", title: "Street", storeValue: true }));
  const values = (snapshot) => Object.fromEntries(snapshot.surface.form.fields.map((field) => [field.id, field.value]));
  const folder = path.join(process.env.HOME, ".kestrovane-form-values");
  const kept = path.join(folder, "command.json");
  const { session } = await startCommand(Command);
  await session.invoke("submit", { town: "Oslo", street: "Main" });

  const logged = [];
  const consoleError = console.error;
  console.error = (line) => logged.push(line);
  try {
    await withFullDisk(folder, async () => {
      const { session: full } = await startCommand(Command);
      await full.invoke("submit", { town: "Bergen", street: "Quay" });
    });
  } finally {
    console.error = consoleError;
  }
  assert.deepEqual(submitted, ["Oslo", "Bergen"], "the action runs though its values were not saved");
  assert.deepEqual(JSON.parse(fs.readFileSync(kept, "utf8")), { town: "Oslo", street: "Main" });
  assert.deepEqual(fs.readdirSync(folder), ["command.json"], "no temporary file is left");
  assert.equal(logged.length, 1);
  assert.match(logged[0], /^Could not save the form's kept values: ENOSPC/);

  const { session: later, first } = await startCommand(Command);
  assert.deepEqual(values(first), { town: "Bergen", street: "Quay" }, "the values not saved are kept");
  await later.invoke("submit", { town: "Bergen", street: "Pier" });
  assert.deepEqual(JSON.parse(fs.readFileSync(kept, "utf8")), { town: "Bergen", street: "Pier" });
});

function Pushed() {
  const { pop } = useNavigation();
  return h(Detail, { markdown: "pushed", actions: h(ActionPanel, null, h(Action, { title: "Back", onAction: pop }), h(Action, { title: "Home", onAction: popToRoot })) });
}

function Root() {
  const { push } = useNavigation();
  return h(List, null,
    h(List.Item, { id: "one", title: "One", actions: h(ActionPanel, null, h(Action.Push, { title: "Open", target: h(Pushed) }), h(Action, { title: "Open by hook", onAction: () => push(h(Pushed)) })) }));
}

test("pushing and popping keep a navigation stack whose root can be read", async () => {
  const { session } = await startCommand(Root);
  const kind = (snapshot) => snapshot.surface.type;
  const steps = [
    ["action.invoke", "one/0", "detail"],
    ["surface.snapshot", "__kestrovane-root__", "list"],
    ["snapshot", undefined, "detail"],
    ["action.invoke", "detail/0", "list"],
    ["action.invoke", "one/1", "detail"],
    ["action.invoke", "one/0", "detail"],
    ["action.invoke", "detail/1", "list"],
    ["action.invoke", "present-item", "list"],
    ["action.invoke", "no-such-action", "list"],
  ];
  for (const [method, actionID, expected] of steps) {
    const snapshot = method === "snapshot" ? await session.current() : method === "surface.snapshot" ? await session.surfaceSnapshot(actionID) : await session.invoke(actionID, {});
    assert.equal(kind(snapshot), expected, `${method} ${actionID}`);
  }
  assert.equal(session.navigation.views.length, 1);
});

test("search text reaches the command's handler, or filters titles and keywords, and the list says which", async (t) => {
  const fruit = [["Apple", ["pomme"]], ["Banana", []], ["Cherry", ["red"]]];
  const items = (names) => names.map(([title, keywords]) => h(List.Item, { key: title, title, keywords }));
  const heard = [];
  function SearchesItself() {
    const [text, setText] = React.useState("");
    heard.push(text);
    return h(List, { onSearchTextChange: setText }, items(fruit.filter(([title]) => title.toLowerCase().startsWith(text))));
  }
  const cases = [
    { name: "filtered by the host", command: () => h(List, null, items(fruit)), filtering: true, queries: [["pom", ["Apple"]], ["RED", ["Cherry"]], ["an", ["Banana"]], ["", ["Apple", "Banana", "Cherry"]]] },
    { name: "filtered by the command", command: SearchesItself, filtering: false, queries: [["b", ["Banana"]], ["", ["Apple", "Banana", "Cherry"]]] },
    { name: "the command's handler with filtering kept", command: () => h(List, { filtering: true, onSearchTextChange: () => {} }, items(fruit)), filtering: true, queries: [["ch", ["Cherry"]]] },
    { name: "filtering turned off without a handler", command: () => h(List, { filtering: false }, items(fruit)), filtering: false, queries: [["ch", ["Apple", "Banana", "Cherry"]]] },
  ];
  for (const { name, command, filtering, queries } of cases) {
    await t.test(name, async () => {
      const { session } = await startCommand(command);
      for (const [query, titles] of queries) {
        const snapshot = await session.invoke("__kestrovane-search__", { query });
        assert.deepEqual(snapshot.surface.list.items.map((item) => item.title), titles, query);
        assert.equal(snapshot.surface.list.filtering ?? true, filtering, query);
        const again = await session.surfaceSnapshot("__kestrovane-search__");
        assert.deepEqual(again.surface.list.items.map((item) => item.title), titles, `${query} read again`);
      }
    });
  }
  assert.deepEqual([...new Set(heard)], ["", "b"]);
});

test("the search bar's dropdown announces its value and offers its choices as actions", async () => {
  const chosen = [];
  function Filtered() {
    const [kind, setKind] = React.useState(undefined);
    const accessory = h(List.Dropdown, { tooltip: "Kind", onChange: (value) => { chosen.push(value); setKind(value); } },
      h(List.Dropdown.Item, { value: "fruit", title: "Fruit" }), h(List.Dropdown.Item, { value: "veg", title: "Vegetables" }));
    return h(List, { isLoading: kind === undefined, searchBarAccessory: accessory }, kind ? h(List.Item, { id: "shown", title: kind }) : null);
  }
  const { session, first } = await startCommand(Filtered);
  assert.deepEqual(chosen, ["fruit"]);
  assert.deepEqual(first.surface.list.items.map((item) => [item.title, item.actions.map((action) => action.id)]), [["fruit", ["dropdown/fruit", "dropdown/veg"]]]);
  const switched = await session.invoke("dropdown/veg", {});
  assert.deepEqual(chosen, ["fruit", "veg"]);
  assert.equal(switched.surface.list.items[0].title, "veg");
});

test("actions carry their effects and call their handlers", async () => {
  const called = [];
  const panel = h(ActionPanel, null,
    h(Action.OpenInBrowser, { url: "https://example.com", onOpen: (url) => called.push(["open", url]) }),
    h(Action.Open, { title: "Open", target: "/home/a.txt", application: { name: "Editor", path: "/usr/share/applications/editor.desktop" } }),
    h(Action.ShowInFinder, { path: "/home/docs/a.txt", onShow: (path) => called.push(["show", path]) }),
    h(Action.CopyToClipboard, { content: "text", onCopy: (content) => called.push(["copy", content]) }),
    h(Action.Paste, { content: "pasted" }),
    h(Action, { title: "Run", onAction: () => called.push(["run"]) }));
  const { session } = await startCommand(() => h(List, null, h(List.Item, { id: "row", title: "Row", actions: panel })));
  const effects = [];
  for (let index = 0; index < 6; index += 1) {
    effects.push(...(await session.invoke(`row/${index}`, {})).effects);
  }
  assert.deepEqual(effects, [
    { kind: "open", value: "https://example.com" },
    { kind: "open", value: "/home/a.txt", application: "/usr/share/applications/editor.desktop" },
    { kind: "open", value: "/home/docs" },
    { kind: "copy", value: "text" },
    { kind: "paste", value: "pasted" },
  ]);
  assert.deepEqual(called, [["open", "https://example.com"], ["show", "/home/docs/a.txt"], ["copy", "text"], ["run"]]);
});

test("an empty list's own action runs from its row and the list then shows what it added", async () => {
  function Notes() {
    const [notes, setNotes] = React.useState([]);
    const add = h(ActionPanel, null, h(Action, { title: "Add Note", onAction: () => setNotes((all) => [...all, `Note ${all.length + 1}`]) }));
    return h(List, { actions: add }, notes.map((note) => h(List.Item, { key: note, title: note })));
  }
  const { session, first } = await startCommand(Notes);
  assert.deepEqual(first.surface.list.items.map((item) => item.actions.map((action) => action.id)), [["list/0"]]);
  const added = await session.invoke("list/0", {});
  assert.deepEqual(added.surface.list.items.map((item) => item.title), ["Note 1"]);
});

// Timers the test lets run out by hand: the delays the session asked for, and
// their callbacks once `elapse` reaches them.
function manualTimers() {
  const pending = new Map();
  let last = 0;
  return {
    setTimeout(callback, milliseconds) {
      last += 1;
      pending.set(last, { callback, milliseconds });
      return last;
    },
    clearTimeout: (id) => pending.delete(id),
    get delays() {
      return [...pending.values()].map(({ milliseconds }) => milliseconds);
    },
    elapse(milliseconds) {
      for (const [id, timer] of pending) {
        if (timer.milliseconds <= milliseconds) {
          pending.delete(id);
          timer.callback();
        }
      }
    },
  };
}

const nextTurn = () => new Promise((resolve) => setImmediate(resolve));

test("a next page that never arrives is answered with the list still loading once the launcher's wait runs out", async () => {
  function EndlessPages() {
    const [isLoading, setLoading] = React.useState(false);
    const pagination = { hasMore: true, pageSize: 1, onLoadMore: () => setLoading(true) };
    return h(List, { isLoading, pagination }, h(List.Item, { id: "first", title: "First" }));
  }
  const timers = manualTimers();
  const { session } = await startCommand(EndlessPages, {}, timers);
  let answered = false;
  const answer = session.invoke("__kestrovane-load-more__", {}).finally(() => (answered = true));
  for (let turn = 0; turn < 200 && !answered; turn += 1) {
    await nextTurn();
  }
  assert.deepEqual([answered, timers.delays], [false, [30000]]);
  timers.elapse(30000);
  const { surface } = await answer;
  assert.deepEqual([surface.list.isLoading, surface.list.items.map((item) => item.title)], [true, ["First"]]);
  assert.deepEqual(timers.delays, []);
});

test("a command launched by another gets the context it was launched with", () => {
  const { launchProps } = hostModule("core/launchProps");
  assert.deepEqual(launchProps({ launchContext: '{"delta":-1}' }).launchContext, { delta: -1 });
  assert.equal("launchContext" in launchProps({}), false);
  assert.equal("launchContext" in launchProps({ launchContext: "not json" }), false);
});
