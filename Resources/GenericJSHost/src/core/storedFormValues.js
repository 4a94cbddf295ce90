"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { homeFolder } = require("./homeFolder");
const { writeWholeFile, logUnsaved } = require("./wholeFile");

// The last values of fields that ask to keep them (`storeValue`), by command and
// field id, as their texts: a form shown on the command's next run starts from
// them. One file per command in a folder of the session's home that only its
// owner reads. Values that could not be written are logged, kept here and
// written with the next ones; the form's action runs all the same.

const unsavedByCommand = new Map();

function valuesFile(commandName) {
  const name = String(commandName ?? "command").replace(/[^A-Za-z0-9._-]/g, "_");
  return path.join(homeFolder(".kestrovane-form-values"), `${name}.json`);
}

function readStoredFormValues(commandName) {
  const unsaved = unsavedByCommand.get(String(commandName));
  if (unsaved) {
    return { ...unsaved };
  }
  try {
    const parsed = JSON.parse(fs.readFileSync(valuesFile(commandName), "utf8"));
    if (parsed !== null && typeof parsed === "object" && !Array.isArray(parsed)) {
      return Object.fromEntries(Object.entries(parsed).filter(([, text]) => typeof text === "string"));
    }
  } catch {
    // Nothing kept yet, or a file that cannot be read: the fields start from their defaults.
  }
  return {};
}

// Keeps the texts of `fields` that store their value, over those kept before.
function storeFormValues(commandName, fields) {
  const kept = fields.filter((field) => field.storesValue && typeof field.text === "string");
  if (kept.length === 0) {
    return;
  }
  const values = { ...readStoredFormValues(commandName) };
  for (const field of kept) {
    values[field.id] = field.text;
  }
  try {
    writeWholeFile(valuesFile(commandName), JSON.stringify(values));
    unsavedByCommand.delete(String(commandName));
  } catch (error) {
    logUnsaved("the form's kept values", error);
    unsavedByCommand.set(String(commandName), values);
  }
}

module.exports = { readStoredFormValues, storeFormValues };
