"use strict";

const fs = require("node:fs");
const { hostState } = require("../core/sessionState");
const { nameMissingMembers, unavailable } = require("../core/missingNames");
const { homeFolder } = require("./storage");

// The version of the extension interface the host's modules stand for, which
// commands compare before they use what a version brought: lists that load
// their pages as the user scrolls are the newest of it.
const interfaceVersion = "1.69.0";

const LaunchType = Object.freeze({ UserInitiated: "userInitiated", Background: "background" });

// An object's members as texts; empty for anything that is not an object.
function textsByName(values) {
  if (values === null || typeof values !== "object" || Array.isArray(values)) {
    return {};
  }
  return Object.fromEntries(Object.entries(values).map(([name, value]) => [name, String(value ?? "")]));
}

// The context another command of the extension launched this one with.
function launchContext(text) {
  if (typeof text !== "string") {
    return undefined;
  }
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

// The props a command is run with: its arguments by name, how it was launched,
// the context another command launched it with and, when run as a fallback,
// the search text.
function launchProps(configuration) {
  const props = {
    arguments: textsByName(configuration.arguments),
    launchType: typeof configuration.launchType === "string" ? configuration.launchType : LaunchType.UserInitiated,
  };
  if (typeof configuration.fallbackText === "string") {
    props.fallbackText = configuration.fallbackText;
  }
  const context = launchContext(configuration.launchContext);
  if (context !== undefined) {
    props.launchContext = context;
  }
  return props;
}

// A name of the command or its extension the launcher gave at the start; one it
// could not give fails as any name the host lacks.
function startName(key) {
  const name = hostState.requireConfiguration()[key];
  if (typeof name !== "string" || name === "") {
    throw unavailable(`environment.${key}`);
  }
  return name;
}

const environment = nameMissingMembers({
  get commandName() {
    hostState.requireConfiguration();
    return hostState.commandName;
  },
  get extensionName() {
    return startName("extensionName");
  },
  get ownerOrAuthorName() {
    return startName("ownerOrAuthorName");
  },
  raycastVersion: interfaceVersion,
  get commandMode() {
    return hostState.requireConfiguration().commandMode;
  },
  get assetsPath() {
    return hostState.requireConfiguration().assetsPath;
  },
  get supportPath() {
    return homeFolder("support");
  },
  get launchType() {
    return launchProps(hostState.requireConfiguration()).launchType;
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

module.exports = { environment, getPreferenceValues, LaunchType, launchProps, textsByName };
