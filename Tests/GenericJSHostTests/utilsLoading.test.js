"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { h, api, React, startCommand, hostModule, untilShown, webServer } = require("./support");

const { List, Detail, ActionPanel, Action } = api;
const { usePromise, useCachedPromise, useFetch, useExec, useStreamJSON } = hostModule("utils/utilsModule");

const loaded = (snapshot) => snapshot.surface.type === "list" && !snapshot.surface.list.isLoading;
// The rows of the hook's data: an error shows as the empty view's row instead.
const titles = (snapshot) => snapshot.surface.list.items.filter((item) => item.id !== "empty-view").map((item) => item.title);

// A list of the hook's data, its error as the empty view, and an action that
// calls `act` with the hook's result.
function listOf(useData, act = () => {}) {
  return function Command() {
    const result = useData();
    return h(List, { isLoading: result.isLoading, pagination: result.pagination },
      result.error ? h(List.EmptyView, { title: result.error.message }) : null,
      (result.data ?? []).map((entry) => h(List.Item, { key: String(entry), title: String(entry), actions: h(ActionPanel, null, h(Action, { title: "Act", onAction: () => act(result) })) })));
  };
}

test("usePromise runs the function as its arguments change and keeps the last result", async (t) => {
  const seen = [];
  const cases = [
    {
      name: "a result, then another for new arguments",
      command: () => {
        const [query, setQuery] = React.useState("a");
        const { data, isLoading } = usePromise(async (text) => [`${text}1`, `${text}2`], [query], { onWillExecute: (args) => seen.push(["will", ...args]), onData: (value) => seen.push(["data", ...value]) });
        return h(List, { isLoading, onSearchTextChange: setQuery }, (data ?? []).map((title) => h(List.Item, { key: title, title })));
      },
      steps: [[undefined, ["a1", "a2"]], ["b", ["b1", "b2"]]],
      heard: [["will", "a"], ["data", "a1", "a2"], ["will", "b"], ["data", "b1", "b2"]],
    },
    {
      name: "not run while execute is false; initial data shown",
      command: () => {
        const { data, isLoading } = usePromise(async () => ["ran"], [], { execute: false, initialData: ["initial"] });
        return h(List, { isLoading }, data.map((title) => h(List.Item, { key: title, title })));
      },
      steps: [[undefined, ["initial"]]],
    },
    {
      name: "a failure without onError shows a failure toast",
      command: listOf(() => usePromise(async () => { throw new Error("Offline"); }, [], { failureToastOptions: { title: "No luck" } })),
      steps: [[undefined, []]],
      effects: [{ kind: "toast", value: "No luck — Offline", style: "failure" }],
    },
    {
      name: "a failure with onError goes there only",
      command: listOf(() => usePromise(async () => { throw new Error("Offline"); }, [], { onError: (error) => seen.push(error.message) })),
      steps: [[undefined, []]],
      effects: [],
      heard: ["Offline"],
    },
  ];
  for (const { name, command, steps, effects, heard } of cases) {
    await t.test(name, async () => {
      seen.length = 0;
      const { session, first } = await startCommand(command);
      const shownEffects = [...first.effects];
      for (const [query, expected] of steps) {
        if (query !== undefined) {
          shownEffects.push(...(await session.invoke("__kestrovane-search__", { query })).effects);
        }
        shownEffects.push(...(await untilShown(session, (snapshot) => loaded(snapshot) && titles(snapshot).join() === expected.join())).effects);
      }
      if (effects) {
        assert.deepEqual(shownEffects, effects);
      }
      if (heard) {
        assert.deepEqual(seen, heard);
      }
    });
  }
});

test("usePromise drops the result of a run that a newer one replaced, aborting it", async () => {
  const pending = [];
  const signals = [];
  function Command() {
    const [query, setQuery] = React.useState("first");
    const abortable = React.useRef();
    const { data } = usePromise((text) => {
      signals.push(abortable.current.signal);
      return new Promise((resolve) => pending.push(() => resolve([text])));
    }, [query], { abortable });
    return h(List, { onSearchTextChange: setQuery }, (data ?? []).map((title) => h(List.Item, { key: title, title })));
  }
  const { session } = await startCommand(Command);
  await session.invoke("__kestrovane-search__", { query: "second" });
  assert.deepEqual(signals.map((signal) => signal.aborted), [true, false]);
  pending[1]();
  await untilShown(session, (snapshot) => titles(snapshot).join() === "second");
  pending[0]();
  assert.deepEqual(titles(await session.current()), ["second"]);
});

test("mutate shows an optimistic update, rolls it back on failure and revalidates", async (t) => {
  let stored = ["a"];
  const cases = [
    { name: "a change that succeeds", update: async () => { stored = [...stored, "b"]; }, optimistic: ["a", "b"], after: ["a", "b"] },
    { name: "a change that fails", update: async () => { throw new Error("Refused"); }, optimistic: ["a", "c"], after: ["a"], error: "Refused" },
  ];
  for (const { name, update, optimistic, after, error } of cases) {
    await t.test(name, async () => {
      stored = ["a"];
      let release;
      const outcomes = [];
      const change = (result) => {
        const asyncUpdate = new Promise((resolve) => (release = resolve)).then(update);
        result.mutate(asyncUpdate, { optimisticUpdate: () => optimistic }).catch((failure) => outcomes.push(failure.message));
      };
      const { session } = await startCommand(listOf(() => usePromise(async () => [...stored]), change));
      await untilShown(session, (snapshot) => loaded(snapshot) && titles(snapshot).join() === "a");
      assert.deepEqual(titles(await session.invoke("a/0", {})), optimistic);
      release();
      await untilShown(session, (snapshot) => loaded(snapshot) && titles(snapshot).join() === after.join());
      assert.deepEqual(outcomes, error ? [error] : []);
    });
  }
});

test("paged data reaches the launcher's list and loads its next page on request", async () => {
  const asked = [];
  const pages = { 0: { data: ["a", "b"], hasMore: true, cursor: "c1" }, 1: { data: ["c"], hasMore: false } };
  const command = listOf(() => usePromise(() => async (options) => {
    asked.push({ page: options.page, cursor: options.cursor, lastItem: options.lastItem });
    return pages[options.page];
  }, []));
  const { session } = await startCommand(command);
  const first = await untilShown(session, loaded);
  assert.deepEqual(first.surface.list.pagination, { hasMore: true, pageSize: 2 });
  const next = await session.invoke("__kestrovane-load-more__", {});
  assert.deepEqual([titles(next), next.surface.list.pagination], [["a", "b", "c"], { hasMore: false, pageSize: 2 }]);
  await session.invoke("__kestrovane-load-more__", {});
  assert.deepEqual(asked, [{ page: 0, cursor: undefined, lastItem: undefined }, { page: 1, cursor: "c1", lastItem: "b" }]);
});

test("useCachedPromise shows the last run's result at once, then refreshes it", async (t) => {
  const cases = [
    { name: "arguments kept as JSON", args: ["settings"], shownAtOnce: ["first"] },
    { name: "arguments JSON cannot hold run uncached", args: [10n], shownAtOnce: ["nothing yet"] },
  ];
  for (const { name, args, shownAtOnce } of cases) {
    await t.test(name, async () => {
      let release;
      let version = "first";
      const fetchVersion = () => new Promise((resolve) => (release = () => resolve([version])));
      const command = listOf(() => useCachedPromise(fetchVersion, args, { initialData: ["nothing yet"] }));
      const { session: firstRun, first } = await startCommand(command);
      assert.deepEqual(titles(first), ["nothing yet"]);
      release();
      await untilShown(firstRun, (snapshot) => loaded(snapshot) && titles(snapshot).join() === "first");

      version = "second";
      const { session: secondRun, first: atOnce } = await startCommand(command);
      assert.deepEqual([titles(atOnce), atOnce.surface.list.isLoading], [shownAtOnce, true]);
      release();
      await untilShown(secondRun, (snapshot) => loaded(snapshot) && titles(snapshot).join() === "second");
    });
  }
});

test("useCachedPromise shows the cached result of new arguments, or keeps the previous data when asked", async (t) => {
  for (const [keepPreviousData, shown] of [[false, ["placeholder"]], [true, ["x"]]]) {
    await t.test(`keepPreviousData ${keepPreviousData}`, async () => {
      const held = [];
      function Command() {
        const [query, setQuery] = React.useState("x");
        const { data } = useCachedPromise((text) => (text === "x" ? Promise.resolve([text]) : new Promise((resolve) => held.push(resolve))), [query], { keepPreviousData, initialData: ["placeholder"] });
        return h(List, { onSearchTextChange: setQuery }, (data ?? []).map((title) => h(List.Item, { key: title, title })));
      }
      const { session } = await startCommand(Command);
      await untilShown(session, (snapshot) => titles(snapshot).join() === "x");
      assert.deepEqual(titles(await session.invoke("__kestrovane-search__", { query: `new-${keepPreviousData}` })), shown);
    });
  }
});

test("useFetch parses, maps and pages what a web server answers", async (t) => {
  const server = await webServer((request, body) => {
    const url = new URL(request.url, "http://localhost");
    switch (url.pathname) {
      case "/json":
        return { type: "application/json; charset=utf-8", body: JSON.stringify({ names: ["ada", "grace"] }) };
      case "/text":
        return { type: "text/plain", body: "plain words" };
      case "/echo":
        return { type: "application/json", body: JSON.stringify([request.method, request.headers["x-token"], body]) };
      case "/missing":
        return { status: 404 };
      case "/pages": {
        const page = Number(url.searchParams.get("page"));
        return { type: "application/json", body: JSON.stringify({ items: [`item${page}`], next: page < 1 }) };
      }
      default:
        return { status: 500 };
    }
  });
  t.after(() => server.close());
  const cases = [
    { name: "JSON mapped to data", useData: () => useFetch(`${server.address}/json`, { mapResult: (result) => ({ data: result.names }) }), titles: ["ada", "grace"] },
    { name: "text", useData: () => useFetch(`${server.address}/text`, { parseResponse: async (response) => [await response.text()] }), titles: ["plain words"] },
    { name: "method, headers and body", useData: () => useFetch(`${server.address}/echo`, { method: "POST", headers: { "X-Token": "t0k" }, body: "payload" }), titles: ["POST", "t0k", "payload"] },
    { name: "a status outside 2xx", useData: () => useFetch(`${server.address}/missing`, { onError: () => {} }), error: "The server answered with status 404 Not Found." },
  ];
  for (const { name, useData, titles: expected, error } of cases) {
    await t.test(name, async () => {
      const { session } = await startCommand(listOf(useData));
      const shown = await untilShown(session, loaded);
      assert.deepEqual(error ? shown.surface.list.emptyTitle : titles(shown), error ?? expected);
    });
  }
  await t.test("pages by address", async () => {
    const pagedFetch = () => useFetch((options) => `${server.address}/pages?page=${options.page}`, { mapResult: (result) => ({ data: result.items, hasMore: result.next }) });
    const { session } = await startCommand(listOf(pagedFetch));
    await untilShown(session, loaded);
    assert.deepEqual(titles(await session.invoke("__kestrovane-load-more__", {})), ["item0", "item1"]);
  });
});

test("useExec runs a program without a shell unless asked, and reads its output", async (t) => {
  const node = process.execPath;
  const cases = [
    { name: "the output, last line break dropped", run: () => useExec(node, ["-e", "console.log('one two')"]), shown: "one two" },
    { name: "arguments stay single words", run: () => useExec(node, ["-e", "console.log(process.argv[1])", "$HOME; echo"]), shown: "$HOME; echo" },
    { name: "input on standard input", run: () => useExec(node, ["-e", "process.stdin.pipe(process.stdout)"], { input: "given" }), shown: "given" },
    { name: "a shell when asked", run: () => useExec("echo $((6 * 7))", { shell: true }), shown: "42" },
    { name: "the output parsed", run: () => useExec(node, ["-e", "console.log('[1,2]')"], { parseOutput: ({ stdout }) => JSON.parse(stdout).join("+") }), shown: "1+2" },
    { name: "a failing program", run: () => useExec(node, ["-e", "console.error('bad input'); process.exit(2)"], { onError: () => {} }), error: `${node} -e console.error('bad input'); process.exit(2) failed with exit status 2: bad input` },
    { name: "a missing program", run: () => useExec("/nonexistent/tool", [], { onError: () => {} }), error: "The program “/nonexistent/tool” was not found; install it or check its name." },
  ];
  for (const { name, run, shown, error } of cases) {
    await t.test(name, async () => {
      function Command() {
        const { data, error: failure, isLoading } = run();
        return h(Detail, { isLoading, markdown: failure ? `error: ${failure.message}` : String(data ?? "") });
      }
      const { session } = await startCommand(Command);
      const snapshot = await untilShown(session, (current) => !current.surface.detail.isLoading);
      assert.equal(snapshot.surface.detail.markdown, error ? `error: ${error}` : shown);
    });
  }
});

test("useStreamJSON fetches a list once and pages it through transform and filter", async (t) => {
  let requests = 0;
  const numbers = Array.from({ length: 7 }, (_, index) => ({ value: index }));
  const server = await webServer(() => {
    requests += 1;
    return { type: "application/json", body: JSON.stringify({ result: { numbers } }) };
  });
  t.after(() => server.close());
  const transform = (item) => `n${item.value}`;
  function Command() {
    const [odd, setOdd] = React.useState(false);
    const filter = React.useCallback((item) => !odd || Number(item.slice(1)) % 2 === 1, [odd]);
    const result = useStreamJSON(server.address, { dataPath: "result.numbers", pageSize: 3, transform, filter });
    return h(List, { isLoading: result.isLoading, pagination: result.pagination, onSearchTextChange: (text) => setOdd(text === "odd") },
      (result.data ?? []).map((title) => h(List.Item, { key: title, title })));
  }
  const { session } = await startCommand(Command);
  const first = await untilShown(session, loaded);
  assert.deepEqual([titles(first), first.surface.list.pagination], [["n0", "n1", "n2"], { hasMore: true, pageSize: 3 }]);
  assert.deepEqual(titles(await session.invoke("__kestrovane-load-more__", {})), ["n0", "n1", "n2", "n3", "n4", "n5"]);
  const odd = await session.invoke("__kestrovane-search__", { query: "odd" });
  assert.deepEqual([titles(odd), odd.surface.list.pagination.hasMore], [["n1", "n3", "n5"], false]);
  assert.equal(requests, 1);
});
