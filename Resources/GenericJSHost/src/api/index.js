"use strict";

// The module commands import as "@raycast/api".
module.exports = {
  ...require("./components"),
  ...require("./feedback"),
  ...require("./storage"),
  ...require("./environment"),
  ...require("./names"),
  ...require("./unavailable"),
  useNavigation: require("./navigation").useNavigation,
};
delete module.exports.homeFolder;
