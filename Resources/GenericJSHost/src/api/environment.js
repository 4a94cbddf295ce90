"use strict";

const fs = require("node:fs");
const { sessionState } = require("./sessionContext");
const { nameMissingMembers, unavailable } = require("../core/missingNames");
const { homeFolder } = require("../core/homeFolder");
const { LaunchType, launchProps } = require("../core/launchProps");

// The version of the extension interface the host's modules stand for, which
// commands compare before they use what a version brought: lists that load
// their pages as the user scrolls are the newest of it.
const interfaceVersion = "1.69.0";

// A name of the command or its extension the launcher gave at the start; one it
// could not give fails as any name the host lacks.
function startName(key) {
  const name = sessionState().requireConfiguration()[key];
  if (typeof name !== "string" || name === "") {
    throw unavailable(`environment.${key}`);
  }
  return name;
}

const environment = nameMissingMembers({
  get commandName() {
    const state = sessionState();
    state.requireConfiguration();
    return state.commandName;
  },
  get extensionName() {
    return startName("extensionName");
  },
  get ownerOrAuthorName() {
    return startName("ownerOrAuthorName");
  },
  raycastVersion: interfaceVersion,
  get commandMode() {
    return sessionState().requireConfiguration().commandMode;
  },
  get assetsPath() {
    return sessionState().requireConfiguration().assetsPath;
  },
  get supportPath() {
    return homeFolder("support");
  },
  get launchType() {
    return launchProps(sessionState().requireConfiguration()).launchType;
  },
  isDevelopment: false,
  appearance: "dark",
  // The older name of `appearance`.
  theme: "dark",
  textSize: "medium",
  canAccess: () => false,
}, "environment");

// The extension's preference values; those the launcher names as checkboxes
// are booleans, every other one the stored text.
function getPreferenceValues() {
  const configuration = sessionState().requireConfiguration();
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
