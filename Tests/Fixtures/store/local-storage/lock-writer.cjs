// Changes an import's local-storage.json from another process the way the
// JavaScript host does, holding the same lock file as the launcher.
// Usage: node lock-writer.cjs FILE RETRY_MS WAIT_MS STALE_MS sets COUNT PREFIX
//        node lock-writer.cjs FILE RETRY_MS WAIT_MS STALE_MS number KEY VALUE
// Prints "ready" once started, then changes the file and exits.
"use strict";
const fs = require("fs");

const [file, retryText, waitText, staleText, command, ...rest] = process.argv.slice(2);
const retryMs = Number(retryText);
const waitMs = Number(waitText);
const staleMs = Number(staleText);
const lockPath = `${file}.lock`;

function pause(ms) {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
}

function isAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return error.code === "EPERM";
  }
}

function isStale() {
  let status;
  try {
    status = fs.statSync(lockPath);
  } catch {
    return false;
  }
  if (Date.now() - status.mtimeMs > staleMs) {
    return true;
  }
  let owner;
  try {
    owner = Number.parseInt(fs.readFileSync(lockPath, "utf8"), 10);
  } catch {
    return false; // released meanwhile: the next try takes it
  }
  return Number.isInteger(owner) && owner > 0 && owner !== process.pid && !isAlive(owner);
}

function withLock(change) {
  let waited = 0;
  for (;;) {
    try {
      const descriptor = fs.openSync(lockPath, "wx", 0o600);
      fs.writeSync(descriptor, String(process.pid));
      fs.closeSync(descriptor);
      break;
    } catch (error) {
      if (error.code !== "EEXIST") {
        throw error;
      }
    }
    if (isStale()) {
      try {
        fs.unlinkSync(lockPath);
      } catch (error) {
        if (error.code !== "ENOENT") {
          throw error;
        }
      }
      continue;
    }
    if (waited >= waitMs) {
      throw new Error("local-storage.json stayed locked");
    }
    pause(retryMs);
    waited += retryMs;
  }
  try {
    let values = {};
    try {
      values = JSON.parse(fs.readFileSync(file, "utf8"));
    } catch (error) {
      if (error.code !== "ENOENT") {
        throw error;
      }
    }
    change(values);
    const temporary = `${file}.${process.pid}.tmp`;
    fs.writeFileSync(temporary, JSON.stringify(values, null, 2), { mode: 0o600 });
    fs.renameSync(temporary, file);
  } finally {
    fs.unlinkSync(lockPath);
  }
}

console.log("ready");
if (command === "sets") {
  const [count, prefix] = rest;
  for (let index = 0; index < Number(count); index += 1) {
    withLock((values) => {
      values[`${prefix}${index}`] = String(index);
    });
  }
} else if (command === "number") {
  const [key, value] = rest;
  withLock((values) => {
    values[key] = Number(value);
  });
} else {
  throw new Error(`unknown command ${command}`);
}
