"use strict";

const { textsByName } = require("./textsByName");

const LaunchType = Object.freeze({ UserInitiated: "userInitiated", Background: "background" });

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

module.exports = { LaunchType, launchProps };
