"use strict";

const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");

const sourceFolder = path.join(__dirname, "..", "..", "Resources", "GenericJSHost", "src");
const fixtureFolder = path.join(__dirname, "fixtures");

function hostModule(name) {
  return require(path.join(sourceFolder, name));
}

// The host's own React, the one its renderer uses.
const React = require(require.resolve("react", { paths: [sourceFolder] }));
const api = hostModule("api/apiModule");
const { CommandSession } = hostModule("core/commandSession");
const { SessionState } = hostModule("core/sessionState");
const { attachSessionState } = hostModule("api/sessionContext");

const madeFolders = [];
process.on("exit", () => madeFolders.forEach((folder) => fs.rmSync(folder, { recursive: true, force: true })));

function temporaryFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "generic-js-host-"));
  madeFolders.push(folder);
  return folder;
}

// Commands keep their caches and support files in their home: a fresh one per run.
process.env.HOME = temporaryFolder();

function configuration(overrides = {}) {
  const folder = temporaryFolder();
  return {
    preferencesPath: path.join(folder, "raycast-preferences.json"),
    storagePath: path.join(folder, "local-storage.json"),
    assetsPath: path.join(folder, "runtime", "build", "assets"),
    booleanPreferenceKeys: [],
    commandMode: "view",
    ...overrides,
  };
}

// Runs `Command` in this process as the host would and answers its first
// snapshot; `timers` measure the session's waits, the real ones unless given.
async function startCommand(Command, overrides = {}, timers = { setTimeout, clearTimeout }) {
  const session = new CommandSession({ loadCommandModule: () => ({ default: Command }), timers });
  attachSessionState(session.state);
  const first = await session.start("/commands/command.js", configuration(overrides));
  return { session, first };
}

// A session's state started with `settings` and attached as the running
// command's, for the interface's functions called outside a session.
function attachedState(settings, commandName = undefined) {
  const state = new SessionState();
  state.start(settings, commandName);
  attachSessionState(state);
  return state;
}

const h = React.createElement;

// The bundled host run on `fixture` with `requests` written at once; resolves
// with its output lines once it exits.
function runHost(fixture, requests, { home } = {}) {
  const script = process.env.KESTROVANE_HOST_SCRIPT;
  if (!script || !fs.existsSync(script)) {
    throw new Error("KESTROVANE_HOST_SCRIPT must name the built host.cjs; build the GenericJSHost target first.");
  }
  const homeFolder = home ?? temporaryFolder();
  const child = spawn(process.execPath, [script, path.resolve(fixtureFolder, fixture)], {
    cwd: fixtureFolder,
    env: { HOME: homeFolder, PATH: process.env.PATH, LANG: "en_US.UTF-8" },
    stdio: ["pipe", "pipe", "pipe"],
  });
  let output = "";
  let errors = "";
  child.stdout.on("data", (chunk) => (output += chunk));
  child.stderr.on("data", (chunk) => (errors += chunk));
  child.stdin.end(requests.map((request) => (typeof request === "string" ? request : JSON.stringify(request)) + "\n").join(""));
  return new Promise((resolve) => {
    child.on("close", () => resolve({ lines: output.split("\n").filter((line) => line !== ""), errors }));
  });
}

function startRequest(id, overrides = {}) {
  return { id, method: "start", params: configuration(overrides) };
}

// The session's snapshot once `shows` holds for it, with the effects of every
// answer on the way: asked again after each commit of the command's views,
// which its asynchronous work (other processes, local servers) brings about.
async function untilShown(session, shows) {
  const effects = [];
  const watchdog = new Promise((_, reject) => setTimeout(() => reject(new Error("The command never showed what was expected.")), 20000).unref());
  for (;;) {
    const commit = session.navigation.nextCommit();
    const snapshot = await session.current();
    effects.push(...snapshot.effects);
    if (shows(snapshot)) {
      return { ...snapshot, effects };
    }
    await Promise.race([commit, watchdog]);
  }
}

// A store command's source under fixtures/store bundled as the import bundles
// it (esbuild, the host's modules left external); the bundle's path.
function bundleStoreCommand(name) {
  const esbuild = process.env.KESTROVANE_ESBUILD || "esbuild";
  const output = path.join(temporaryFolder(), `${path.parse(name).name}.js`);
  const external = ["@raycast/api", "@raycast/utils", "react", "react/jsx-runtime", "react/jsx-dev-runtime"].map((module) => `--external:${module}`);
  execFileSync(esbuild, [path.join(fixtureFolder, "store", name), "--bundle", "--platform=node", "--format=cjs", "--target=node18", "--jsx=automatic", ...external, `--outfile=${output}`, "--log-level=error"]);
  return output;
}

// A web server on 127.0.0.1 answering with `handle(request, body)` →
// { status, type, body }; resolves with its address and a way to stop it.
async function webServer(handle) {
  const server = http.createServer((request, response) => {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    request.on("end", () => {
      const answer = handle(request, body);
      response.writeHead(answer.status ?? 200, answer.type ? { "content-type": answer.type } : {});
      response.end(answer.body ?? "");
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { address: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// Writes under `folder` fail as on a full disk while `body` runs; the file system's
// other calls and files elsewhere are untouched.
async function withFullDisk(folder, body) {
  const writeFileSync = fs.writeFileSync;
  fs.writeFileSync = (file, ...rest) => {
    if (String(file).startsWith(folder)) {
      throw Object.assign(new Error(`ENOSPC: no space left on device, write '${file}'`), { code: "ENOSPC" });
    }
    return writeFileSync(file, ...rest);
  };
  try {
    return await body();
  } finally {
    fs.writeFileSync = writeFileSync;
  }
}

module.exports = {
  sourceFolder,
  React,
  h,
  api,
  startCommand,
  attachedState,
  configuration,
  runHost,
  startRequest,
  hostModule,
  temporaryFolder,
  untilShown,
  bundleStoreCommand,
  webServer,
  withFullDisk,
};
