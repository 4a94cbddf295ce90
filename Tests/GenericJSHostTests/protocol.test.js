"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { runHost, startRequest } = require("./support");

const invoke = (id, actionID, values = {}) => ({ id, method: "action.invoke", params: { actionID, values } });

test("answers every request with one line carrying its id, in order", async () => {
  const { lines } = await runHost("list.cjs", [
    startRequest("1A"),
    { id: "2B", method: "snapshot", params: {} },
    { id: "3C", method: "surface.snapshot", params: { actionID: "apple" } },
    invoke("4D", "__kestrovane-search__", { query: "ban" }),
  ]);
  assert.deepEqual(lines.map((line) => JSON.parse(line).id), ["1A", "2B", "3C", "4D"]);
  const last = JSON.parse(lines[3]).result;
  assert.deepEqual(last.surface.list.items.map((item) => item.id), ["banana"]);
});

test("failures become error responses of the request in progress", async (t) => {
  const cases = [
    { name: "an unknown method", fixture: "list.cjs", requests: [startRequest("s"), { id: "x", method: "render", params: {} }], error: "The host does not know the request “render”." },
    { name: "a script without a command", fixture: "no-export.cjs", requests: [startRequest("x")], error: "The command's script no-export.cjs has no default export to run." },
    { name: "a request before start", fixture: "list.cjs", requests: [{ id: "x", method: "snapshot", params: {} }], error: "This command's session was restarted without its start; run the command again." },
    { name: "an action that throws", fixture: "noisy.cjs", requests: [startRequest("s"), invoke("x", "noisy/throws")], error: "The action broke." },
    { name: "a rejection nobody awaits", fixture: "noisy.cjs", requests: [startRequest("s"), invoke("x", "noisy/rejects")], error: "A promise nobody awaited failed." },
    { name: "a view that fails in an effect, named by its component", fixture: "broken-render.cjs", requests: [startRequest("x")], error: "The view could not be drawn. (in Broken)" },
    { name: "a rejection nobody awaits after the command returned", fixture: "unawaited.cjs", requests: [startRequest("x", { commandMode: "no-view" })], error: "Saving the counter failed." },
    { name: "a program that is not installed, started and never awaited", fixture: "caffeinate.cjs", requests: [startRequest("x", { commandMode: "no-view" })], error: "The command ran kestrovane-absent-caffeinate, which is not installed." },
  ];
  for (const { name, fixture, requests, error } of cases) {
    await t.test(name, async () => {
      const { lines } = await runHost(fixture, requests);
      const answer = JSON.parse(lines[lines.length - 1]);
      assert.deepEqual(answer, { id: "x", error });
      assert.equal(lines.length, requests.length);
    });
  }
});

test("standard output holds response lines only, whatever the command prints", async () => {
  const { lines, errors } = await runHost("noisy.cjs", [startRequest("a"), invoke("b", "noisy/prints"), { id: "c", method: "snapshot", params: {} }]);
  assert.equal(lines.length, 3);
  for (const line of lines) {
    assert.ok(JSON.parse(line).result, line);
  }
  for (const printed of ["log line", "raw write", "rendering", "an error line", "printed by an action"]) {
    assert.ok(errors.includes(printed), `${printed} missing from standard error`);
  }
});

test("commands share the host's React: hooks run and their updates are committed before the answer", async () => {
  const { lines } = await runHost("hooks.cjs", [startRequest("a")]);
  const { result } = JSON.parse(lines[0]);
  assert.equal(result.surface.detail.markdown, "count 3");
  assert.equal(result.surface.detail.isLoading, false);
});

test("a no-view command answers no surface with its effects", async () => {
  const { lines } = await runHost("noview.cjs", [startRequest("a", { commandMode: "no-view" })]);
  assert.deepEqual(JSON.parse(lines[0]), {
    id: "a",
    result: {
      surface: { type: "none" },
      effects: [
        { kind: "copy", value: "copied text" },
        { kind: "hud", value: "Copied" },
        { kind: "close-main-window" },
      ],
    },
  });
});

test("a failure between requests is the next request's answer, and only its", async () => {
  const { createProtocol } = require("./support").hostModule("core/protocol");
  const written = [];
  const session = { current: async () => ({ surface: { type: "none" }, effects: [] }) };
  const protocol = createProtocol({ session, artifactPath: "/commands/command.js", writeLine: (line) => written.push(JSON.parse(line)) });
  protocol.fail(new Error("A timer failed after the answer."));
  await protocol.receive(JSON.stringify({ id: "a", method: "snapshot", params: {} }));
  await protocol.receive(JSON.stringify({ id: "b", method: "snapshot", params: {} }));
  assert.deepEqual(written, [
    { id: "a", error: "A timer failed after the answer." },
    { id: "b", result: { surface: { type: "none" }, effects: [] } },
  ]);
});

test("a missing program is named however the failure that carries it is wrapped", () => {
  const { missingProgramSentence } = require("./support").hostModule("core/missingProgram");
  const started = Object.assign(new Error("spawn osascript ENOENT"), { code: "ENOENT", syscall: "spawn osascript", path: "osascript" });
  const cases = [
    { name: "Node's own failure", error: started, sentence: "The command ran osascript, which is not installed." },
    { name: "a path", error: { code: "ENOENT", syscall: "spawn /usr/bin/osascript", path: "/usr/bin/osascript" }, sentence: "The command ran osascript, which is not installed." },
    { name: "wrapped as the cause", error: new Error("Command failed", { cause: started }), sentence: "The command ran osascript, which is not installed." },
    { name: "a synchronous start without a path", error: { code: "ENOENT", syscall: "spawnSync pbcopy" }, sentence: "The command ran pbcopy, which is not installed." },
    { name: "a file that is missing", error: { code: "ENOENT", syscall: "open", path: "/tmp/notes.json" }, sentence: undefined },
    { name: "a plain error", error: new Error("macOS only"), sentence: undefined },
  ];
  for (const { name, error, sentence } of cases) {
    assert.equal(missingProgramSentence(error), sentence, name);
  }
});
