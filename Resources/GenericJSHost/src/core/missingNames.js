"use strict";

// A command that reads a name the host's modules lack fails with a sentence
// naming it, instead of getting undefined and failing later with an unrelated
// message ("Element type is invalid …", "… is not a function").

// The sentences the user reads as the command's failure, shown as written.
class UnavailableError extends Error {}

function unavailable(name) {
  return new UnavailableError(`This command uses ${name}, which Kestrovane does not provide.`);
}

// Names that bundlers, promises, JSON and inspection probe for: they answer
// undefined quietly.
const quietNames = new Set(["__esModule", "default", "then", "toJSON", "inspect", "nodeType", "asymmetricMatch", "$$typeof", "href", "origin", "PropTypes"]);

const capitalised = (name) => /^[A-Z]/.test(name);

// Gives `target` a prototype that throws for the names it does not have.
// `which` picks the names that are named: "all", or "capitalised" for
// components, whose lower-case members React looks up for itself.
function nameMissingMembers(target, owner, which = "all") {
  const base = Object.getPrototypeOf(target);
  const prefix = owner ? `${owner}.` : "";
  const names = new Proxy(base, {
    get(prototype, name, receiver) {
      if (typeof name !== "string" || name in prototype || quietNames.has(name) || (which === "capitalised" && !capitalised(name))) {
        return Reflect.get(prototype, name, receiver);
      }
      throw unavailable(prefix + name);
    },
  });
  Object.setPrototypeOf(target, names);
  return target;
}

module.exports = { nameMissingMembers, unavailable, UnavailableError };
