"use strict";

const path = require("node:path");
const { sessionState } = require("../api/sessionContext");

const DeeplinkType = Object.freeze({ Extension: "extension", ScriptCommand: "script-command" });

// A kestrovane:// address that runs a command: by default this extension's,
// named by its import; with `ownerOrAuthorName` and `extensionName`, another's.
function createDeeplink(options = {}) {
  const query = new URLSearchParams();
  if (options.arguments && Object.keys(options.arguments).length > 0) {
    query.set("arguments", JSON.stringify(options.arguments));
  }
  if (options.type === DeeplinkType.ScriptCommand) {
    const text = query.toString();
    return `kestrovane://script-commands/${encodeURIComponent(String(options.command))}${text ? `?${text}` : ""}`;
  }
  if (options.launchType) {
    query.set("launchType", String(options.launchType));
  }
  if (options.fallbackText !== undefined) {
    query.set("fallbackText", String(options.fallbackText));
  }
  const extension =
    options.ownerOrAuthorName && options.extensionName
      ? [options.ownerOrAuthorName, options.extensionName]
      : [path.basename(path.dirname(sessionState().requireConfiguration().storagePath))];
  const command = options.command ?? sessionState().commandName;
  const address = `kestrovane://extensions/${[...extension, command].map((part) => encodeURIComponent(String(part))).join("/")}`;
  const text = query.toString();
  return text ? `${address}?${text}` : address;
}

module.exports = { createDeeplink, DeeplinkType };
