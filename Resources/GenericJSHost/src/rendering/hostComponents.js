"use strict";

const React = require("react");

// The names of the host tree's nodes, which are also the components' names.
const hostTypes = new Set(["slot"]);

// Every component a command renders becomes one node of the host tree, named
// by `type`. Props that hold elements (an item's actions, a detail's metadata)
// are rendered as "slot" children so that their hooks run like any others.
function hostComponent(type, slotNames = [], defaults = {}) {
  function Component(props) {
    const hostProps = { ...defaults };
    const slots = [];
    for (const [name, value] of Object.entries(props)) {
      if (name === "children") {
        continue;
      }
      if (slotNames.includes(name)) {
        if (value !== undefined && value !== null) {
          slots.push(React.createElement("slot", { name, key: `slot:${name}` }, value));
        }
      } else {
        hostProps[name] = value;
      }
    }
    return React.createElement(type, hostProps, props.children, slots);
  }
  Component.displayName = type;
  hostTypes.add(type);
  return Component;
}

module.exports = { hostComponent, hostTypes };
