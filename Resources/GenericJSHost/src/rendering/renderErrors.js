"use strict";

const { UnavailableError } = require("../core/missingNames");

// The host bundles React's production build, whose renderer throws its errors
// as "Minified React error #<code>; visit …?invariant=<code>&args[]=…". These
// are the texts of the ones a command's own code can cause; the arguments fill
// the "%s" places in order.
const reactMessages = new Map([
  [31, "Objects are not valid as a React child (found: %s). To render a collection of children, use an array instead."],
  [130, "A component rendered something that is not a component (got: %s). Check that what it renders is imported and exported correctly."],
  [185, "Maximum update depth exceeded: a component keeps updating its state as it updates."],
  [300, "Rendered fewer hooks than expected, which an early return before a hook causes."],
  [301, "Too many re-renders: a component updates its state on every render."],
  [306, "A lazily loaded component resolved to %s instead of a component."],
  [310, "Rendered more hooks than during the previous render, which a hook called under a condition causes."],
  [321, "Invalid hook call: hooks can only be called inside the body of a function component."],
  [426, "A component suspended while responding to synchronous input; wrap the update in startTransition."],
]);

const minified = /^Minified React error #(\d+); visit (\S+)/;

function argumentsOf(address) {
  try {
    return new URL(address).searchParams.getAll("args[]");
  } catch {
    return [];
  }
}

// React's own text for a minified message; other messages unchanged.
function readableMessage(message) {
  const match = minified.exec(message);
  if (!match) {
    return message;
  }
  const code = Number(match[1]);
  const values = argumentsOf(match[2]);
  const template = reactMessages.get(code);
  if (!template) {
    return `React failed with its error ${code}${values.length > 0 ? ` (${values.join(", ")})` : ""}.`;
  }
  let next = 0;
  return template.replace(/%s/g, () => values[next++] ?? "");
}

// The command's own component nearest to the failure: the first frame of
// React's component stack that is not one of the host's components.
function failingComponent(componentStack, hostTypes) {
  for (const line of String(componentStack ?? "").split("\n")) {
    const name = /^\s*at (\S+)/.exec(line)?.[1];
    if (name && !hostTypes.has(name)) {
      return name;
    }
  }
  return undefined;
}

// A failure while rendering a view, as the user reads it: React's message
// with the component it happened in. The host's own sentences stay as written.
function renderFailure(error, componentStack, hostTypes) {
  if (error instanceof UnavailableError) {
    return error;
  }
  const message = readableMessage(error instanceof Error ? error.message : String(error ?? ""));
  const component = failingComponent(componentStack, hostTypes);
  return new Error(component ? `${message} (in ${component})` : message, { cause: error });
}

module.exports = { readableMessage, renderFailure };
