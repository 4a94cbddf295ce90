"use strict";

const path = require("node:path");
const { runProgram } = require("./programRunner");
const { textsByName } = require("./textsByName");

// Reads the clipboard's text with the program the launcher names for this
// desktop (xclip on X11, wl-paste on Wayland), run directly, never through a
// shell, with no input, for a bounded time and amount of output. The host runs
// without the desktop's display variables; the program gets the ones the
// launcher names for it, and only it.
const clipboardLimits = Object.freeze({ timeoutMilliseconds: 2000, maximumBytes: 1024 * 1024 });

const packageOfProgram = { "wl-paste": "wl-clipboard" };

function installHint(program) {
  const name = path.basename(program);
  const packageName = packageOfProgram[name] ?? name;
  return `Reading the clipboard needs ${name}; install it (for example \`sudo apt install ${packageName}\`) and run the command again.`;
}

// What the programs say when the clipboard holds no text: that is no text, not a failure.
const holdsNoText = /target \S+ not available|Nothing is copied|No selection|No suitable type of content/i;

// The sentence for a failed run of `program`, from what failed ({ code: the
// error's code or the exit status, killed: whether its time ran out }) and the
// program's error output; none when the clipboard simply holds no text.
function clipboardFailure(program, error, errorOutput) {
  if (error.code === "ENOENT" || error.code === "EACCES") {
    return installHint(program);
  }
  if (error.code === "ERR_CHILD_PROCESS_STDIO_MAXBUFFER") {
    return "The clipboard holds more than 1 MiB of text, more than an extension may read.";
  }
  if (error.killed) {
    return `Reading the clipboard took longer than ${clipboardLimits.timeoutMilliseconds / 1000} seconds; try again in a moment.`;
  }
  const said = String(errorOutput ?? "").trim().split("\n")[0];
  if (holdsNoText.test(said)) {
    return undefined;
  }
  const reason = said !== "" ? `: ${said}` : ` (status ${error.code})`;
  return `Reading the clipboard failed, ${path.basename(program)} said${reason}`;
}

// The clipboard's text; undefined when it holds none.
async function readClipboardText(configuration) {
  const program = configuration?.clipboardReadExecutablePath;
  if (typeof program !== "string" || program === "") {
    throw new Error("Reading the clipboard needs xclip (on X11) or wl-clipboard (on Wayland); install one and run the command again.");
  }
  const programArguments = Array.isArray(configuration.clipboardReadArguments) ? configuration.clipboardReadArguments.map(String) : [];
  const run = await runProgram(program, programArguments, {
    env: textsByName(configuration.clipboardReadEnvironment),
    timeout: clipboardLimits.timeoutMilliseconds,
    maxBuffer: clipboardLimits.maximumBytes,
    stripFinalNewline: false,
  });
  if (!run.error && !run.timedOut && run.exitCode === 0) {
    return run.stdout;
  }
  const failure = clipboardFailure(program, { code: run.error?.code ?? run.exitCode ?? null, killed: run.timedOut }, run.stderr);
  if (failure !== undefined) {
    throw new Error(failure);
  }
  return undefined;
}

module.exports = { readClipboardText, clipboardFailure, clipboardLimits };
