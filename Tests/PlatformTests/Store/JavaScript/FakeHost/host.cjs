// A stand-in for the JavaScript host: answers each request line as its
// "params.behaviour" asks, to show how the launcher copes with every way a host
// can fail. Arguments: this script, the command's artifact.
"use strict";
const { spawn } = require("child_process");
const readline = require("readline");

const none = (message) => ({ surface: { type: "none" }, effects: [], message });
const write = (text) => process.stdout.write(text);
const answer = (id, result) => write(JSON.stringify({ id, result }) + "\n");

function padded(id, size) {
  const empty = JSON.stringify({ id, result: none("") });
  return empty.replace('"message":""', `"message":"${"x".repeat(size - empty.length)}"`);
}

function handle(request) {
  const { id, method, params } = request;
  switch (params.behaviour ?? params.actionID) {
    case "silent":
      return;
    case "stop-reading":
      input.pause();
      process.stdin.pause();
      // Paused input no longer keeps Node running: stay, as a host that hangs would.
      setInterval(() => {}, 60 * 60 * 1000);
      return answer(id, none("deaf"));
    case "ignore-terminate":
      process.on("SIGTERM", () => {});
      return;
    case "line-of":
      return write(padded(id, params.bytes) + "\n");
    case "exit-mid-line":
      write(`{"id":"${id}","res`);
      return process.exit(0);
    case "exit-after-answer":
      answer(id, none("bye"));
      return process.stdout.end(() => process.exit(0));
    case "wrong-id":
      return answer("00000000-0000-0000-0000-000000000000", none(""));
    case "error-and-result":
      return write(JSON.stringify({ id, result: none(""), error: "The command failed." }) + "\n");
    case "two-lines":
      answer(id, none("first"));
      return answer(id, none("second"));
    case "log":
      return write("loading the command\n");
    case "deep":
      return write(`{"id":"${id}","result":{"surface":{"type":"none"},"effects":[],"x":` +
                   "[".repeat(100000) + "]".repeat(100000) + "}}\n");
    case "grandchild": {
      // Keeps standard output open after this process has gone.
      spawn(process.execPath, ["-e", "setInterval(() => {}, 1000)"], { stdio: ["ignore", "inherit", "ignore"] });
      return process.exit(0);
    }
    default:
      return answer(id, none(JSON.stringify({
        id, method, params, argv: process.argv.slice(1), cwd: process.cwd(), env: process.env, pid: process.pid,
      })));
  }
}

const input = readline.createInterface({ input: process.stdin });
input.on("line", (line) => handle(JSON.parse(line)));
