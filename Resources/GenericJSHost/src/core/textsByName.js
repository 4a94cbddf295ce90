"use strict";

// An object's members as texts; empty for anything that is not an object.
function textsByName(values) {
  if (values === null || typeof values !== "object" || Array.isArray(values)) {
    return {};
  }
  return Object.fromEntries(Object.entries(values).map(([name, value]) => [name, String(value ?? "")]));
}

module.exports = { textsByName };
