"use strict";

const Module = require("node:module");
const path = require("node:path");
const React = require("react");
const jsxRuntime = require("react/jsx-runtime");
const { unavailable } = require("./missingNames");

// The modules a command's bundle leaves to the host. They are the host's own,
// so the command and the renderer share one React.
function providedModules() {
  return {
    "@raycast/api": require("../api/apiModule"),
    "@raycast/utils": require("../utils/utilsModule"),
    react: React,
    "react/jsx-runtime": jsxRuntime,
    // Bundles built for development call jsxDEV; the production runtime has none.
    "react/jsx-dev-runtime": {
      Fragment: jsxRuntime.Fragment,
      jsxDEV: (type, props, key) => jsxRuntime.jsx(type, props, key),
    },
  };
}

function installModuleHook(modules = providedModules()) {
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
