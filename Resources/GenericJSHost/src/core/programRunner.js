"use strict";

const { spawn } = require("node:child_process");

// Runs a program as the extension's own code could: an argument vector in the
// command's environment, through a shell only when `shell` asks for one, with
// input only when `input` gives some, for at most `timeout` milliseconds and
// `maxBuffer` bytes of output per stream.
const defaultMaximumBytes = 10 * 1024 * 1024;

function commandLine(file, args) {
  return [file, ...args].join(" ");
}

function decoded(chunks, encoding, stripFinalNewline) {
  const bytes = Buffer.concat(chunks);
  if (encoding === "buffer") {
    return bytes;
  }
  const text = bytes.toString(encoding ?? "utf8");
  return stripFinalNewline === false ? text : text.replace(/\r?\n$/, "");
}

// Resolves with what the run gave: { stdout, stderr, exitCode, signal,
// timedOut, error, command, options }; never rejects. The error keeps the
// code of a program that could not start (ENOENT, EACCES, …).
function runProgram(file, args, settings = {}, abortSignal = undefined) {
  const maximumBytes = settings.maxBuffer ?? defaultMaximumBytes;
  const command = commandLine(file, args);
  return new Promise((resolve) => {
    const output = { stdout: [], stderr: [] };
    let failure;
    let timedOut = false;
    let child;
    try {
      child = spawn(file, args, {
        shell: settings.shell ?? false,
        cwd: settings.cwd,
        env: { ...process.env, ...settings.env },
        stdio: [settings.input === undefined ? "ignore" : "pipe", "pipe", "pipe"],
        signal: abortSignal,
      });
    } catch (error) {
      resolve({ stdout: "", stderr: "", exitCode: undefined, signal: undefined, timedOut, error, command, options: settings });
      return;
    }
    const timer = settings.timeout > 0 ? setTimeout(() => {
      timedOut = true;
      child.kill();
    }, settings.timeout) : undefined;
    for (const stream of ["stdout", "stderr"]) {
      let received = 0;
      child[stream].on("data", (chunk) => {
        received += chunk.length;
        if (received > maximumBytes) {
          // Marked with the code Node's own runners give a run over its limit.
          failure ??= Object.assign(
            new Error(`${command} wrote more than ${maximumBytes} bytes to its ${stream === "stdout" ? "output" : "error output"}.`),
            { code: "ERR_CHILD_PROCESS_STDIO_MAXBUFFER" },
          );
          child.kill();
          return;
        }
        output[stream].push(chunk);
      });
    }
    if (settings.input !== undefined) {
      child.stdin.on("error", () => {}); // a program that exits without reading its input
      child.stdin.end(settings.input);
    }
    child.on("error", (error) => {
      failure ??=
        error.code === "ENOENT" ? Object.assign(new Error(`The program “${file}” was not found; install it or check its name.`), { code: error.code }) : error;
    });
    child.on("close", (exitCode, signal) => {
      clearTimeout(timer);
      resolve({
        stdout: decoded(output.stdout, settings.encoding, settings.stripFinalNewline),
        stderr: decoded(output.stderr, settings.encoding, settings.stripFinalNewline),
        exitCode: exitCode ?? undefined,
        signal: signal ?? undefined,
        timedOut,
        error: failure,
        command,
        options: settings,
      });
    });
  });
}

// The default reading of a run: its output, or an error that says why not.
function programOutput({ stdout, stderr, exitCode, timedOut, error, command, options }) {
  if (error) {
    throw error;
  }
  if (timedOut) {
    throw new Error(`${command} took longer than ${options.timeout} ms and was stopped.`);
  }
  if (exitCode !== 0) {
    const said = String(stderr).trim().split("\n")[0];
    throw new Error(`${command} failed with exit status ${exitCode ?? "unknown"}${said ? `: ${said}` : "."}`);
  }
  return stdout;
}

module.exports = { runProgram, programOutput };
