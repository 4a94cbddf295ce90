"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { sourceFolder } = require("./support");

function filesUnder(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const entryPath = path.join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(entryPath) : [entryPath];
  });
}

const publicModules = ["api", "utils"].map((name) => path.join(sourceFolder, name) + path.sep);

test("the host's core and rendering require neither public module", () => {
  const reaching = [];
  for (const layer of ["core", "rendering"]) {
    for (const file of filesUnder(path.join(sourceFolder, layer))) {
      for (const [, required] of fs.readFileSync(file, "utf8").matchAll(/require\(\s*["'](\.[^"']*)["']\s*\)/g)) {
        const target = path.resolve(path.dirname(file), required);
        if (publicModules.some((folder) => (target + path.sep).startsWith(folder))) {
          reaching.push(`${path.relative(sourceFolder, file)} requires ${required}`);
        }
      }
    }
  }
  assert.deepEqual(reaching, []);
});

test("no two of the host's source files share a name", () => {
  const byName = new Map();
  for (const file of filesUnder(sourceFolder)) {
    const name = path.parse(file).name;
    byName.set(name, [...(byName.get(name) ?? []), path.relative(sourceFolder, file)]);
  }
  assert.deepEqual([...byName.values()].filter((files) => files.length > 1), []);
});
