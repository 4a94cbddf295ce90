"use strict";

const fs = require("node:fs");
const path = require("node:path");

// Replaces `file` with `text` so that readers find the old file or the new one, never
// part of one: a temporary file beside it, private to the user, is written and then
// renamed over it. A write that fails leaves no temporary file and throws the
// system's error (ENOSPC for a full disk).
function writeWholeFile(file, text) {
  const temporary = path.join(path.dirname(file), `.${path.basename(file)}.${process.pid}.tmp`);
  try {
    fs.writeFileSync(temporary, text, { mode: 0o600 });
    fs.renameSync(temporary, file);
  } catch (error) {
    fs.rmSync(temporary, { force: true });
    throw error;
  }
}

// The host's standard error is the launcher's log.
function logUnsaved(what, error) {
  console.error(`Could not save ${what}: ${error.message}`);
}

module.exports = { writeWholeFile, logUnsaved };
