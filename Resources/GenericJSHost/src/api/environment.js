"use strict";

const fs = require("node:fs");
const { hostState } = require("../hostState");
const { homeFolder } = require("./storage");

const LaunchType = Object.freeze({ UserInitiated: "userInitiated", Background: "background" });

const environment = {
  get commandMode() {
    return hostState.requireConfiguration().commandMode;
  },
  get assetsPath() {
    return hostState.requireConfiguration().assetsPath;
  },
  get supportPath() {
    return homeFolder("support");
  },
  launchType: LaunchType.UserInitiated,
  isDevelopment: false,
  appearance: "dark",
  textSize: "medium",
  canAccess: () => false,
};

// The extension's preference values; those the launcher names as checkboxes
// are booleans, every other one the stored text.
function getPreferenceValues() {
  const configuration = hostState.requireConfiguration();
  let stored;
  try {
    stored = JSON.parse(fs.readFileSync(configuration.preferencesPath, "utf8"));
  } catch {
    return {};
  }
  if (stored === null || typeof stored !== "object" || Array.isArray(stored)) {
    return {};
  }
  const booleans = new Set(configuration.booleanPreferenceKeys ?? []);
  const values = {};
  for (const [name, value] of Object.entries(stored)) {
    values[name] = booleans.has(name) ? value === true || value === "true" : value;
  }
  return values;
}

module.exports = { environment, getPreferenceValues, LaunchType };
