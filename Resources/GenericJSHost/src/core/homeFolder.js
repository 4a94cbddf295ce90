"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

// A folder of the session's home (HOME is the import's own folder for the
// command), made on first use.
function homeFolder(...components) {
  const folder = path.join(os.homedir(), ...components);
  fs.mkdirSync(folder, { recursive: true, mode: 0o700 });
  return folder;
}

module.exports = { homeFolder };
