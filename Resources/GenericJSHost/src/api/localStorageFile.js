"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { writeWholeFile, logUnsaved } = require("../core/wholeFile");

// An import's "local-storage.json", shared with the launcher's own
// local-storage actions. Every change reads, changes and writes the file while
// holding "local-storage.json.lock" beside it: created exclusively, holding the
// owner's process id, removed to release. Waiters retry every 10 ms for up to
// 2 s; a lock whose owner is gone or that is older than 10 s is broken.
const lockRules = { retryMilliseconds: 10, waitMilliseconds: 2000, staleMilliseconds: 10000 };

const liveEnvironment = {
  now: () => Date.now(),
  pause: (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds)),
  processExists(pid) {
    try {
      process.kill(pid, 0);
      return true;
    } catch (error) {
      return error.code === "EPERM";
    }
  },
};

function isStale(lockPath, environment) {
  let status;
  let owner;
  try {
    status = fs.statSync(lockPath);
    owner = Number.parseInt(fs.readFileSync(lockPath, "utf8"), 10);
  } catch {
    return false; // released meanwhile: the next attempt takes it
  }
  if (environment.now() - status.mtimeMs > lockRules.staleMilliseconds) {
    return true;
  }
  return Number.isInteger(owner) && owner > 0 && !environment.processExists(owner);
}

async function acquire(lockPath, environment) {
  const deadline = environment.now() + lockRules.waitMilliseconds;
  for (;;) {
    try {
      const descriptor = fs.openSync(lockPath, "wx", 0o600);
      try {
        fs.writeSync(descriptor, String(process.pid));
      } finally {
        fs.closeSync(descriptor);
      }
      return;
    } catch (error) {
      if (error.code !== "EEXIST") {
        throw error;
      }
    }
    if (isStale(lockPath, environment)) {
      fs.rmSync(lockPath, { force: true });
      continue;
    }
    if (environment.now() >= deadline) {
      throw new Error("LocalStorage is in use by another program for too long; try again in a moment.");
    }
    await environment.pause(lockRules.retryMilliseconds);
  }
}

// Keys sorted by their UTF-8 bytes, two spaces of indent, " : " between a key
// and its value: the layout the launcher writes.
function prettyJson(value, depth = 0) {
  const indent = (level) => "\n" + "  ".repeat(level);
  if (Array.isArray(value)) {
    if (value.length === 0) {
      return "[]";
    }
    return "[" + value.map((element) => indent(depth + 1) + prettyJson(element, depth + 1)).join(",") + indent(depth) + "]";
  }
  if (value !== null && typeof value === "object") {
    const keys = Object.keys(value).sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)));
    if (keys.length === 0) {
      return "{}";
    }
    const members = keys.map((key) => indent(depth + 1) + JSON.stringify(key) + " : " + prettyJson(value[key], depth + 1));
    return "{" + members.join(",") + indent(depth) + "}";
  }
  return JSON.stringify(value);
}

function isPlainObject(value) {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

// The stored members; an empty object for a missing file. A file that does not
// hold a JSON object is never replaced: `unreadable` says so.
function readMembers(storagePath) {
  let text;
  try {
    text = fs.readFileSync(storagePath, "utf8");
  } catch (error) {
    if (error.code === "ENOENT") {
      return { members: {} };
    }
    throw error;
  }
  try {
    const parsed = JSON.parse(text);
    return isPlainObject(parsed) ? { members: parsed } : { members: {}, unreadable: true };
  } catch {
    return { members: {}, unreadable: true };
  }
}

function writeMembers(storagePath, members) {
  try {
    writeWholeFile(storagePath, prettyJson(members));
  } catch (error) {
    logUnsaved("the extension's LocalStorage", error);
    throw error;
  }
}

// Runs `change` on the stored members under the lock and writes the result.
async function changeStorage(storagePath, change, environment = liveEnvironment) {
  fs.mkdirSync(path.dirname(storagePath), { recursive: true, mode: 0o700 });
  const lockPath = `${storagePath}.lock`;
  await acquire(lockPath, environment);
  try {
    const { members, unreadable } = readMembers(storagePath);
    if (unreadable) {
      throw new Error(
        `LocalStorage could not be changed: ${storagePath} is not valid JSON. Fix or remove that file and try again.`,
      );
    }
    const result = change(members);
    writeMembers(storagePath, members);
    return result;
  } finally {
    fs.rmSync(lockPath, { force: true });
  }
}

function readStorage(storagePath) {
  return readMembers(storagePath).members;
}

module.exports = { changeStorage, readStorage, prettyJson, lockRules };
