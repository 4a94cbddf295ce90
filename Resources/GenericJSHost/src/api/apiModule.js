"use strict";

const { nameMissingMembers } = require("../core/missingNames");
const { deprecatedNames, definePreferences } = require("./deprecated");
const { hostTypes, ...components } = require("./components");
const { homeFolder, ...storage } = require("./storage");
const { launchProps, textsByName, ...environment } = require("./environment");
const { refusal, oauthSentence, ...unavailable } = require("./unavailableApi");

// The module commands import as "@raycast/api". A name it lacks fails with a
// sentence naming it.
const api = {
  ...components,
  ...require("./feedback"),
  ...storage,
  ...environment,
  ...require("./commands"),
  ...require("./names"),
  ...unavailable,
  useNavigation: require("./useNavigation").useNavigation,
  ...deprecatedNames,
};

module.exports = nameMissingMembers(definePreferences(api));
