"use strict";

// The Node.js host of one imported command: `node host.cjs <command script>`,
// request lines on standard input, response lines on standard output.

const { Console } = require("node:console");
const readline = require("node:readline");
const { installModuleHook, loadCommandModule } = require("./core/moduleHook");
const { CommandSession } = require("./core/commandSession");
const { createProtocol } = require("./core/protocol");

// Standard output carries responses only: everything a command prints goes to
// standard error.
const writeResponse = process.stdout.write.bind(process.stdout);
process.stdout.write = (chunk, encoding, callback) => process.stderr.write(chunk, encoding, callback);
globalThis.console = new Console({ stdout: process.stderr, stderr: process.stderr });
process.stdout.on("error", () => process.exit(0));

installModuleHook();

const artifactPath = process.argv[2];
const protocol = createProtocol({
  session: new CommandSession(loadCommandModule),
  artifactPath,
  writeLine: (line) => writeResponse(line + "\n"),
  log: (message) => process.stderr.write(`host: ${message}\n`),
});

process.on("uncaughtException", (error) => protocol.fail(error));
process.on("unhandledRejection", (reason) => protocol.fail(reason));

const input = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
input.on("line", (line) => protocol.receive(line));
input.on("close", () => protocol.idle.then(() => process.exit(0)));
