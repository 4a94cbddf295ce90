"use strict";

const React = require("react");
const { NavigationContext } = require("../rendering/navigationContext");

// What `useNavigation` gives the view it is called in: push onto and pop off
// the command's navigation stack.
function useNavigation() {
  const navigation = React.useContext(NavigationContext);
  if (!navigation) {
    throw new Error("useNavigation can only be used inside a view of the command.");
  }
  return navigation;
}

module.exports = { useNavigation };
