"use strict";

const { Confirmations } = require("./confirmations");

// What a running command and its session share: the start configuration, the
// effects waiting for the next answer, the confirmations the command asked for
// and the navigation of the command's views. Each session makes its own and
// hands it to what acts for its command.
class SessionState {
  constructor() {
    this.start(null);
  }

  // The command starts from what the launcher sent, with nothing left of an earlier start.
  start(configuration, commandName = undefined) {
    this.configuration = configuration;
    this.commandName = commandName;
    this.effects = [];
    this.confirmations = new Confirmations();
    this.navigation = null;
  }

  addEffect(effect) {
    this.effects.push(effect);
  }

  takeEffects() {
    const effects = this.effects;
    this.effects = [];
    return effects;
  }

  requireConfiguration() {
    if (!this.configuration) {
      throw new Error("The command asked for its environment before it was started.");
    }
    return this.configuration;
  }
}

module.exports = { SessionState };
