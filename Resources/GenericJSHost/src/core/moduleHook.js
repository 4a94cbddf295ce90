"use strict";

const Module = require("node:module");
const path = require("node:path");
const { unavailable } = require("./missingNames");

// Hands a command's bundle the modules it leaves to the host (`modules`, by the
// name it requires them by); a host module it lacks fails with a sentence naming it.
function installModuleHook(modules) {
  const load = Module._load;
  Module._load = function loadProvided(request, parent, isMain) {
    if (Object.prototype.hasOwnProperty.call(modules, request)) {
      return modules[request];
    }
    if (request.startsWith("@raycast/")) {
      throw unavailable(request);
    }
    return load.call(this, request, parent, isMain);
  };
}

function loadCommandModule(artifactPath) {
  const absolute = path.resolve(artifactPath);
  return Module.createRequire(absolute)(absolute);
}

module.exports = { installModuleHook, loadCommandModule };
