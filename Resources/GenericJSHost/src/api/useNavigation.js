"use strict";

const React = require("react");

// What `useNavigation` gives the view it is called in: push onto and pop off
// the command's navigation stack.
const NavigationContext = React.createContext(null);

function useNavigation() {
  const navigation = React.useContext(NavigationContext);
  if (!navigation) {
    throw new Error("useNavigation can only be used inside a view of the command.");
  }
  return navigation;
}

module.exports = { NavigationContext, useNavigation };
