"use strict";

const React = require("react");

// What each view of the command is rendered inside: push onto and pop off the
// command's navigation stack. `useNavigation` reads it.
const NavigationContext = React.createContext(null);

module.exports = { NavigationContext };
