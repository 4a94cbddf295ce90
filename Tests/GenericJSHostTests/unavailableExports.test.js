"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { hostModule } = require("./support");

const listed = hostModule("unavailableExports.json");
const utilities = hostModule("utils/utilsModule");
const { UnavailableError } = hostModule("core/missingNames");

// What a command meets when it uses the name: a call, or a construction for a class.
async function failureOf(name) {
  const value = utilities[name];
  try {
    await (/^[A-Z]/.test(name) ? new value({}) : value());
  } catch (error) {
    return error;
  }
  return undefined;
}

test("the names the import holds back are the ones the host refuses, each with a sentence", async () => {
  assert.deepEqual(Object.keys(listed), ["@raycast/utils"]);
  const names = listed["@raycast/utils"];
  assert.deepEqual(Object.keys(hostModule("utils/unavailableUtils")).sort(), [...names].sort());
  for (const name of names) {
    const failure = await failureOf(name);
    assert.ok(failure instanceof UnavailableError, `${name} fails with ${failure}`);
  }
});
