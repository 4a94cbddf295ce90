"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { hostState } = require("../hostState");
const { changeStorage, readStorage } = require("../storageFile");
const { nameMissingMembers } = require("../missingNames");

function storagePath() {
  return hostState.requireConfiguration().storagePath;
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

// A folder of the session's home (HOME is the import's own folder for the
// command), made on first use.
function homeFolder(...components) {
  const folder = path.join(os.homedir(), ...components);
  fs.mkdirSync(folder, { recursive: true, mode: 0o700 });
  return folder;
}

// Strings by key, kept in one JSON file per namespace under the session's cache folder.
class Cache {
  constructor(options = {}) {
    const namespace = String(options.namespace ?? "default").replace(/[^A-Za-z0-9._-]/g, "_");
    this._file = path.join(homeFolder(".cache", "kestrovane-extension"), `${namespace}.json`);
    this._subscribers = new Set();
    try {
      const parsed = JSON.parse(fs.readFileSync(this._file, "utf8"));
      this._entries = parsed !== null && typeof parsed === "object" && !Array.isArray(parsed) ? parsed : {};
    } catch {
      this._entries = {};
    }
  }

  _changed(key, data) {
    fs.writeFileSync(this._file, JSON.stringify(this._entries), { mode: 0o600 });
    for (const subscriber of this._subscribers) {
      subscriber(key, data);
    }
  }

  get(key) {
    const value = this._entries[key];
    return typeof value === "string" ? value : undefined;
  }
  has(key) {
    return typeof this._entries[key] === "string";
  }
  get isEmpty() {
    return Object.keys(this._entries).length === 0;
  }
  set(key, data) {
    this._entries[key] = String(data);
    this._changed(key, this._entries[key]);
  }
  remove(key) {
    const had = key in this._entries;
    delete this._entries[key];
    this._changed(key, undefined);
    return had;
  }
  clear() {
    this._entries = {};
    this._changed(undefined, undefined);
  }
  subscribe(subscriber) {
    this._subscribers.add(subscriber);
    return () => this._subscribers.delete(subscriber);
  }
}

module.exports = { LocalStorage, Cache, homeFolder };
