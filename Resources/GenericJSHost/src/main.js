"use strict";

// The Node.js host of one imported command: `node host.cjs <command script>`,
// request lines on standard input, response lines on standard output.

const { Console } = require("node:console");
const readline = require("node:readline");
const React = require("react");
const jsxRuntime = require("react/jsx-runtime");
const { installModuleHook, loadCommandModule } = require("./core/moduleHook");
const { CommandSession } = require("./core/commandSession");
const { createProtocol } = require("./core/protocol");
const { attachSessionState } = require("./api/sessionContext");

// Standard output carries responses only: everything a command prints goes to
// standard error.
const writeResponse = process.stdout.write.bind(process.stdout);
process.stdout.write = (chunk, encoding, callback) => process.stderr.write(chunk, encoding, callback);
globalThis.console = new Console({ stdout: process.stderr, stderr: process.stderr });
process.stdout.on("error", () => process.exit(0));

// The modules a command's bundle leaves to the host. They are the host's own,
// so the command and the renderer share one React.
installModuleHook({
  "@raycast/api": require("./api/apiModule"),
  "@raycast/utils": require("./utils/utilsModule"),
  react: React,
  "react/jsx-runtime": jsxRuntime,
  // Bundles built for development call jsxDEV; the production runtime has none.
  "react/jsx-dev-runtime": {
    Fragment: jsxRuntime.Fragment,
    jsxDEV: (type, props, key) => jsxRuntime.jsx(type, props, key),
  },
});

const session = new CommandSession({ loadCommandModule, timers: { setTimeout, clearTimeout } });
attachSessionState(session.state);

const artifactPath = process.argv[2];
const protocol = createProtocol({
  session,
  artifactPath,
  writeLine: (line) => writeResponse(line + "\n"),
  log: (message) => process.stderr.write(`host: ${message}\n`),
});

process.on("uncaughtException", (error) => protocol.fail(error));
process.on("unhandledRejection", (reason) => protocol.fail(reason));

const input = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
input.on("line", (line) => protocol.receive(line));
input.on("close", () => protocol.idle.then(() => process.exit(0)));
