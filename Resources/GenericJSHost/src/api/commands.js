"use strict";

const { sessionState } = require("./sessionContext");
const { LaunchType } = require("../core/launchProps");
const { textsByName } = require("../core/textsByName");

// What a command asks of the launcher about itself and the other commands of
// its extension. Each request travels as an effect of the next answer; the
// launcher carries it out, and says in the run's failure why when it cannot.

// A subtitle sets the one the launcher lists the command with; null gives the
// command its own back; a subtitle left out changes nothing.
async function updateCommandMetadata(metadata) {
  if (metadata === null || typeof metadata !== "object") {
    throw new TypeError('updateCommandMetadata takes an object, such as { subtitle: "3 open" }.');
  }
  if (metadata.subtitle === undefined) {
    return;
  }
  const effect = { kind: "command-metadata" };
  if (metadata.subtitle !== null) {
    effect.value = String(metadata.subtitle);
  }
  sessionState().addEffect(effect);
}

// The launch context is plain data: what JSON carries reaches the command.
function contextText(context) {
  if (context === undefined || context === null) {
    return undefined;
  }
  let text;
  try {
    text = JSON.stringify(context);
  } catch {
    text = undefined;
  }
  if (text === undefined) {
    throw new TypeError("launchCommand's context must be plain data, such as numbers, texts, lists and objects.");
  }
  return text;
}

// Another command of this extension, run by the launcher as the user would
// run it, or without showing anything for LaunchType.Background.
async function launchCommand(options) {
  const name = options?.name;
  if (typeof name !== "string" || name === "") {
    throw new TypeError("launchCommand needs the name of the command to launch, as the extension's manifest names it.");
  }
  const launch = {
    type: options.type === LaunchType.Background ? LaunchType.Background : LaunchType.UserInitiated,
    arguments: textsByName(options.arguments),
  };
  const context = contextText(options.context);
  if (context !== undefined) {
    launch.context = context;
  }
  for (const key of ["extensionName", "ownerOrAuthorName"]) {
    if (typeof options[key] === "string" && options[key] !== "") {
      launch[key] = options[key];
    }
  }
  sessionState().addEffect({ kind: "launch-command", value: name, launch });
}

// The extension's page of the launcher's settings; for a command, its own
// preferences on that page.
async function openExtensionPreferences() {
  sessionState().addEffect({ kind: "open-preferences" });
}

async function openCommandPreferences() {
  sessionState().addEffect({ kind: "open-preferences", value: "command" });
}

module.exports = { updateCommandMetadata, launchCommand, openExtensionPreferences, openCommandPreferences };
