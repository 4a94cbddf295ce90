"use strict";

const path = require("node:path");

// A command that runs a program this computer lacks (AppleScript's osascript,
// a macOS tool) fails with Node's "spawn osascript ENOENT", which libraries
// wrap in their own words. The failure names the program instead.

// The program a failed start names, looking through the errors it was wrapped in.
function programNotFound(error, depth = 0) {
  if (error === null || typeof error !== "object" || depth > 8) {
    return undefined;
  }
  const syscall = typeof error.syscall === "string" ? error.syscall : "";
  if (error.code === "ENOENT" && syscall.startsWith("spawn")) {
    const program = typeof error.path === "string" && error.path !== "" ? error.path : syscall.replace(/^spawn(Sync)?\s*/, "");
    if (program !== "") {
      return program;
    }
  }
  return programNotFound(error.cause, depth + 1);
}

// The sentence for a failure that a missing program caused; undefined for any other.
function missingProgramSentence(error) {
  const program = programNotFound(error);
  return program === undefined ? undefined : `The command ran ${path.basename(program)}, which is not installed.`;
}

module.exports = { missingProgramSentence };
