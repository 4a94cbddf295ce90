"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { h, api, startCommand, runHost, startRequest } = require("./support");

const { List, ActionPanel, Action, Alert, confirmAlert, showHUD, showToast } = api;
const confirm = "__kestrovane-alert-confirm__";
const dismiss = "__kestrovane-alert-dismiss__";

const deleteAlert = {
  title: "Delete all notes?",
  message: "This cannot be undone.",
  primaryAction: { title: "Delete", style: Alert.ActionStyle.Destructive },
};

const deleteSurface = {
  type: "detail",
  detail: {
    title: "Delete all notes?",
    markdown: "This cannot be undone.",
    isLoading: false,
    metadata: [],
    actions: [
      { id: confirm, title: "Delete", kind: "action", style: "destructive" },
      { id: dismiss, title: "Cancel", kind: "action" },
    ],
  },
};

async function deleteNotes() {
  await showToast({ title: "Checking" });
  await showHUD((await confirmAlert(deleteAlert)) ? "Deleted" : "Kept");
}

const hud = (text) => [{ kind: "hud", value: text }, { kind: "close-main-window" }];

test("a command without a view asks, and the launcher's next request answers", async (t) => {
  const cases = [
    { name: "the confirm action", next: (session) => session.invoke(confirm, {}), effects: hud("Deleted") },
    { name: "the dismiss action", next: (session) => session.invoke(dismiss, {}), effects: hud("Kept") },
    { name: "any other action", next: (session) => session.invoke("elsewhere", {}), effects: hud("Kept") },
    { name: "a snapshot of what is shown", next: (session) => session.current(), effects: hud("Kept") },
    { name: "the root surface", next: (session) => session.surfaceSnapshot("__kestrovane-root__"), effects: hud("Kept") },
  ];
  for (const { name, next, effects } of cases) {
    await t.test(name, async () => {
      const { session, first } = await startCommand(deleteNotes, { commandMode: "no-view" });
      assert.deepEqual(first, { surface: deleteSurface, effects: [{ kind: "toast", value: "Checking", style: "success" }] });
      assert.deepEqual(await next(session), { surface: { type: "none" }, effects });
    });
  }
});

test("an action that asks answers with the confirmation, then with what follows", async () => {
  const heard = [];
  function Notes() {
    const remove = async () => {
      if (await confirmAlert({ title: "Remove?" })) {
        heard.push("removed");
        throw new Error("The note is locked.");
      }
      heard.push("kept");
    };
    return h(List, null, h(List.Item, { id: "note", title: "Note", actions: h(ActionPanel, null, h(Action, { title: "Remove", onAction: remove })) }));
  }
  const { session } = await startCommand(Notes);
  const asked = await session.invoke("note/0", {});
  assert.deepEqual(asked.surface.detail.actions.map(({ id, title }) => [id, title]), [[confirm, "OK"], [dismiss, "Cancel"]]);
  assert.equal(asked.surface.detail.title, "Remove?");
  assert.equal((await session.invoke(dismiss, {})).surface.type, "list");
  await session.invoke("note/0", {});
  await assert.rejects(session.invoke(confirm, {}), { message: "The note is locked." });
  assert.deepEqual(heard, ["kept", "removed"]);
  assert.equal((await session.current()).surface.type, "list");
});

test("requests that ask for no confirmation leave nothing waiting for one", async () => {
  let count = 0;
  function Counter() {
    return h(List, null, h(List.Item, { id: "count", title: "Count", actions: h(ActionPanel, null, h(Action, { title: "Add", onAction: () => (count += 1) })) }));
  }
  const { session } = await startCommand(Counter);
  for (let request = 0; request < 50; request += 1) {
    await session.invoke("count/0", {});
    await session.current();
  }
  assert.equal(count, 50);
  assert.equal(session.state.confirmations.waiters.length, 0);
});

test("the buttons' own handlers run for the answer, and a second confirmation follows the first", async () => {
  const calls = [];
  async function TwoQuestions() {
    const first = confirmAlert({ title: "First?", primaryAction: { title: "Yes", onAction: () => calls.push("first confirmed") } });
    const second = confirmAlert({ title: "Second?", dismissAction: { title: "No", onAction: () => calls.push("second dismissed") } });
    calls.push(await first, await second);
  }
  const { session, first } = await startCommand(TwoQuestions, { commandMode: "no-view" });
  assert.equal(first.surface.detail.title, "First?");
  const second = await session.invoke(confirm, {});
  assert.equal(second.surface.detail.title, "Second?");
  assert.deepEqual(await session.invoke(dismiss, {}), { surface: { type: "none" }, effects: [] });
  assert.deepEqual(calls, ["first confirmed", "second dismissed", true, false]);
});

test("the built host asks for a command without a view and finishes it once answered", async () => {
  const { lines } = await runHost("confirming.cjs", [
    startRequest("1", { commandMode: "no-view" }),
    { id: "2", method: "action.invoke", params: { actionID: confirm, values: {} } },
  ]);
  const [asked, answered] = lines.map((line) => JSON.parse(line));
  assert.deepEqual(asked, { id: "1", result: { surface: deleteSurface, effects: [] } });
  assert.deepEqual(answered, { id: "2", result: { surface: { type: "none" }, effects: hud("Deleted") } });
});
