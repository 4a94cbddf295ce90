"use strict";

const os = require("node:os");
const path = require("node:path");
const { Cache } = require("../api/storage");

// One cache object per namespace of the command's home, so that every hook
// reading a key sees every other one's writes.
const caches = new Map();

function commandCache(namespace = "kestrovane-utilities") {
  const key = path.join(os.homedir(), namespace);
  let cache = caches.get(key);
  if (!cache) {
    cache = new Cache({ namespace });
    caches.set(key, cache);
  }
  return cache;
}

module.exports = { commandCache };
