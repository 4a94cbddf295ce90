"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { sessionState } = require("./sessionContext");
const { changeStorage, readStorage } = require("./localStorageFile");
const { nameMissingMembers } = require("../core/missingNames");
const { homeFolder } = require("../core/homeFolder");
const { writeWholeFile, logUnsaved } = require("../core/wholeFile");

function storagePath() {
  return sessionState().requireConfiguration().storagePath;
}

function storedValue(value) {
  if (typeof value === "string" || typeof value === "number" || typeof value === "boolean") {
    return value;
  }
  return String(value);
}

// Values keep their JSON types: a number stays a number, for this command and
// for the launcher's own local-storage actions.
const LocalStorage = nameMissingMembers({
  async getItem(key) {
    return readStorage(storagePath())[key];
  },
  async allItems() {
    return { ...readStorage(storagePath()) };
  },
  async setItem(key, value) {
    await changeStorage(storagePath(), (members) => {
      members[String(key)] = storedValue(value);
    });
  },
  async removeItem(key) {
    await changeStorage(storagePath(), (members) => {
      delete members[String(key)];
    });
  },
  async clear() {
    await changeStorage(storagePath(), (members) => {
      for (const key of Object.keys(members)) {
        delete members[key];
      }
    });
  },
}, "LocalStorage");

// How many bytes of keys and values a cache keeps unless told otherwise.
const defaultCacheCapacity = 10 * 1024 * 1024;

function storedEntries(file) {
  try {
    const parsed = JSON.parse(fs.readFileSync(file, "utf8"));
    if (parsed !== null && typeof parsed === "object" && !Array.isArray(parsed)) {
      return new Map(Object.entries(parsed).filter(([, value]) => typeof value === "string"));
    }
  } catch {
    // A missing or unreadable cache is an empty one.
  }
  return new Map();
}

// Strings by key, kept in one JSON file per namespace under the session's cache
// folder. Beyond its capacity the entries set longest ago are dropped.
class Cache {
  constructor(options = {}) {
    const namespace = String(options.namespace ?? "default").replace(/[^A-Za-z0-9._-]/g, "_");
    this._file = path.join(homeFolder(".cache", "kestrovane-extension"), `${namespace}.json`);
    this._capacity = options.capacity ?? defaultCacheCapacity;
    this._subscribers = new Set();
    this._entries = storedEntries(this._file);
  }

  // A cache that cannot be written stays in memory: it holds nothing the user made.
  _changed(key, data) {
    try {
      writeWholeFile(this._file, JSON.stringify(Object.fromEntries(this._entries)));
    } catch (error) {
      logUnsaved("the extension's cache", error);
    }
    for (const subscriber of this._subscribers) {
      subscriber(key, data);
    }
  }

  // Drops the oldest entries other than `kept` until the cache fits its capacity.
  _fit(kept) {
    let size = 0;
    for (const [key, value] of this._entries) {
      size += key.length + value.length;
    }
    for (const [key, value] of this._entries) {
      if (size <= this._capacity) {
        return;
      }
      if (key !== kept) {
        this._entries.delete(key);
        size -= key.length + value.length;
      }
    }
  }

  get(key) {
    return this._entries.get(key);
  }
  has(key) {
    return this._entries.has(key);
  }
  get isEmpty() {
    return this._entries.size === 0;
  }
  set(key, data) {
    this._entries.delete(key);
    this._entries.set(key, String(data));
    this._fit(key);
    this._changed(key, this._entries.get(key));
  }
  remove(key) {
    const had = this._entries.delete(key);
    this._changed(key, undefined);
    return had;
  }
  clear() {
    this._entries.clear();
    this._changed(undefined, undefined);
  }
  subscribe(subscriber) {
    this._subscribers.add(subscriber);
    return () => this._subscribers.delete(subscriber);
  }
}

module.exports = { LocalStorage, Cache };
