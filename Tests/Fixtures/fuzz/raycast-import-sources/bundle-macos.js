var import_api = require("@raycast/api");
var import_utils = require("@raycast/utils");

// node_modules/run-applescript/index.js
async function runAppleScript(script) {
  return script;
}

// src/caffeinate.ts
var require_run = __commonJS({
  "node_modules/@jxa/run/index.js"(exports) {}
});
async function Command() {
  runAppleScript('do shell script "caffeinate -di &"');
  await (0, import_utils.runAppleScript)("activate");
  await (0, import_api.showHUD)("Your Mac is caffeinated");
}
