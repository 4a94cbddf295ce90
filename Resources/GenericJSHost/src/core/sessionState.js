"use strict";

const { Confirmations } = require("./confirmations");

// What the running command and the host share: the start configuration, the
// effects waiting for the next answer, the confirmations the command asked for
// and the navigation of the command's views. One command runs per host
// process, so this is one object for the process.
const hostState = {
  configuration: null,
  commandName: undefined,
  effects: [],
  confirmations: new Confirmations(),
  navigation: null,

  reset(configuration, commandName = undefined) {
    this.configuration = configuration;
    this.commandName = commandName;
    this.effects = [];
    this.confirmations = new Confirmations();
    this.navigation = null;
  },

  addEffect(effect) {
    this.effects.push(effect);
  },

  takeEffects() {
    const effects = this.effects;
    this.effects = [];
    return effects;
  },

  requireConfiguration() {
    if (!this.configuration) {
      throw new Error("The command asked for its environment before it was started.");
    }
    return this.configuration;
  },
};

module.exports = { hostState };
