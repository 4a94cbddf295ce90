"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { h, api, startCommand, hostModule, untilShown } = require("./support");

const { List, Form, ActionPanel, Action, LocalStorage } = api;
const { useCachedState, useLocalStorage, useForm, FormValidation, useFrecencySorting } = hostModule("utils/utilsModule");
const { frecencyScore, visited, halfLifeMilliseconds } = hostModule("utils/frecency");

const titles = (snapshot) => snapshot.surface.list.items.map((item) => item.title);

// A list showing `show(state)` whose items' actions are `actions` of the state.
function stateList(useState, show, actions) {
  return function Command() {
    const state = useState();
    return h(List, { isLoading: state.isLoading }, show(state).map((title) =>
      h(List.Item, { key: title, id: title, title, actions: h(ActionPanel, null, actions(state, title).map(([name, run]) => h(Action, { key: name, title: name, onAction: run }))) })));
  };
}

test("useCachedState keeps its value across runs and shares it between components", async () => {
  function Counter({ label }) {
    const [count, setCount] = useCachedState("count", 0);
    return h(List.Item, { id: label, title: `${label} ${count}`, actions: h(ActionPanel, null, h(Action, { title: "Add", onAction: () => setCount((value) => value + 1) })) });
  }
  const command = () => h(List, null, h(Counter, { label: "a" }), h(Counter, { label: "b" }));
  const { session, first } = await startCommand(command);
  assert.deepEqual(titles(first), ["a 0", "b 0"]);
  await session.invoke("a/0", {});
  assert.deepEqual(titles(await session.invoke("b/0", {})), ["a 2", "b 2"]);
  const { first: again } = await startCommand(command);
  assert.deepEqual(titles(again), ["a 2", "b 2"]);
});

test("useCachedState keeps dates, and an own namespace apart from the default one", async () => {
  const day = new Date(Date.UTC(2026, 0, 2));
  function Command() {
    const [when, setWhen] = useCachedState("when", new Date(0), { cacheNamespace: "calendar" });
    const [other] = useCachedState("when", "default namespace");
    return h(List, null, h(List.Item, { id: "row", title: `${when.toISOString()} ${other}`, actions: h(ActionPanel, null, h(Action, { title: "Set", onAction: () => setWhen(day) })) }));
  }
  const { session } = await startCommand(Command);
  await session.invoke("row/0", {});
  const { first } = await startCommand(Command);
  assert.deepEqual(titles(first), ["2026-01-02T00:00:00.000Z default namespace"]);
});

test("useLocalStorage reads, writes and removes a value of the extension's local storage", async () => {
  const command = stateList(
    () => useLocalStorage("favourites", ["none"]),
    (state) => (state.isLoading ? [] : [JSON.stringify(state.value) ?? "nothing"]),
    (state) => [["Add", () => state.setValue([...state.value, "tea"])], ["Remove", () => state.removeValue()]],
  );
  const { session, first } = await startCommand(command);
  const { storagePath } = session.state.configuration;
  assert.equal(first.surface.type, "list");
  const shown = await untilShown(session, (snapshot) => !snapshot.surface.list.isLoading);
  assert.deepEqual(titles(shown), ['["none"]']);
  assert.deepEqual(titles(await session.invoke('["none"]/Add', {})), ['["none","tea"]']);
  assert.deepEqual(JSON.parse(fs.readFileSync(storagePath, "utf8")), { favourites: '["none","tea"]' });
  assert.deepEqual(titles(await session.invoke('["none","tea"]/Remove', {})), ["nothing"]);
  assert.equal(await LocalStorage.getItem("favourites"), undefined);

  await LocalStorage.setItem("favourites", "plain text from elsewhere");
  const { session: next } = await startCommand(command, { storagePath });
  const plain = await untilShown(next, (snapshot) => !snapshot.surface.list.isLoading);
  assert.deepEqual(titles(plain), ['"plain text from elsewhere"']);
});

function signUp(submitted) {
  return function Command() {
    const { handleSubmit, itemProps, reset } = useForm({
      onSubmit: (values) => submitted.push(values),
      initialValues: { name: "" },
      validation: { name: FormValidation.Required, age: (value) => (Number(value) < 18 ? "You must be 18 or older." : undefined) },
    });
    return h(Form, { actions: h(ActionPanel, null, h(Action.SubmitForm, { title: "Sign Up", onSubmit: handleSubmit }), h(Action, { title: "Reset", onAction: () => reset() })) },
      h(Form.TextField, { title: "Name", ...itemProps.name }),
      h(Form.TextField, { title: "Age", ...itemProps.age }));
  };
}

test("useForm validates on submit, shows errors on the fields and clears them as they are fixed", async () => {
  const submitted = [];
  const { session } = await startCommand(signUp(submitted));
  const fieldErrors = (snapshot) => Object.fromEntries(snapshot.surface.form.fields.map((field) => [field.id, field.error ?? null]));
  const steps = [
    ["submit", {}, { name: "This field is required.", age: "You must be 18 or older." }],
    ["__kestrovane-form-change__", { name: "Ada" }, { name: null, age: "You must be 18 or older." }],
    ["__kestrovane-form-change__", { age: "36" }, { name: null, age: null }],
    ["submit", { name: "Ada", age: "36" }, { name: null, age: null }],
    ["form/1", {}, { name: null, age: null }],
  ];
  for (const [actionID, values, errors] of steps) {
    const snapshot = await session.invoke(actionID, values);
    assert.deepEqual(fieldErrors(snapshot), errors, actionID);
  }
  assert.deepEqual(submitted, [{ name: "Ada", age: "36" }]);
  const afterReset = await session.current();
  assert.deepEqual(afterReset.surface.form.fields.map((field) => field.value), ["", ""]);
});

test("useFrecencySorting puts the most often and recently chosen items first", async () => {
  const items = ["mail", "notes", "music", "maps"].map((name) => ({ id: name, name }));
  const command = stateList(
    () => useFrecencySorting(items, { namespace: "apps", sortUnvisited: (a, b) => a.name.localeCompare(b.name) }),
    (state) => state.data.map((item) => item.name),
    (state, name) => [["Open", () => state.visitItem({ id: name })], ["Forget", () => state.resetRanking({ id: name })]],
  );
  const { session, first } = await startCommand(command);
  assert.deepEqual(titles(first), ["mail", "maps", "music", "notes"]);
  await session.invoke("notes/Open", {});
  await session.invoke("music/Open", {});
  assert.deepEqual(titles(await session.invoke("notes/Open", {})), ["notes", "music", "mail", "maps"]);
  assert.deepEqual(titles(await session.invoke("notes/Forget", {})), ["music", "mail", "maps", "notes"]);
});

test("frecency halves with each half-life since the last visit and adds one per visit", () => {
  const now = 1_000_000_000_000;
  const cases = [
    [undefined, now, 0],
    [{ lastVisited: now, frecency: 3 }, now, 3],
    [{ lastVisited: now - halfLifeMilliseconds, frecency: 3 }, now, 1.5],
    [{ lastVisited: now - 2 * halfLifeMilliseconds, frecency: 4 }, now, 1],
    [{ lastVisited: now + 5000, frecency: 2 }, now, 2],
  ];
  for (const [entry, at, score] of cases) {
    assert.equal(frecencyScore(entry, at), score);
  }
  assert.deepEqual(visited({ lastVisited: now - halfLifeMilliseconds, frecency: 2 }, now), { lastVisited: now, frecency: 2 });
});
