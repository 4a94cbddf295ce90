"use strict";

const { nameMissingMembers } = require("../core/missingNames");
const { deprecatedNames, definePreferences } = require("./deprecated");
const { refusal, oauthSentence, ...unavailable } = require("./unavailableApi");

// The module commands import as "@raycast/api". A name it lacks fails with a
// sentence naming it.
const api = {
  ...require("./components"),
  ...require("./feedback"),
  ...require("./storage"),
  ...require("./environment"),
  ...require("./commands"),
  ...require("./names"),
  ...unavailable,
  useNavigation: require("./useNavigation").useNavigation,
  ...deprecatedNames,
};

module.exports = nameMissingMembers(definePreferences(api));
