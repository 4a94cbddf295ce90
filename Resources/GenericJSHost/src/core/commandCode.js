"use strict";

const { confirmationActionID } = require("./confirmations");

function outcomeOf(work) {
  return Promise.resolve()
    .then(work)
    .then(
      () => ({}),
      (error) => ({ error }),
    );
}

function rethrow({ error }) {
  if (error !== undefined) {
    throw error;
  }
}

// Runs the command's own code for the request in progress. Code that asks for
// a confirmation is left waiting for it: the request answers with the
// confirmation, and the next request answers it and lets the code finish.
class CommandCode {
  constructor(state) {
    this.state = state;
    // The outcome of code still waiting for a confirmation.
    this.unfinished = undefined;
  }

  async run(work) {
    let finished = false;
    const outcome = outcomeOf(work).then((result) => {
      finished = true;
      return result;
    });
    const { opened, cancel } = this.state.confirmations.whenOpen();
    await Promise.race([outcome, opened]);
    cancel();
    if (finished) {
      rethrow(await outcome);
    } else {
      this.unfinished = outcome;
    }
  }

  // Any request answers an open confirmation, confirmed only by its confirm
  // action; the code that asked then finishes before the request goes on.
  async answerConfirmation(actionID) {
    const { confirmations } = this.state;
    if (!confirmations.current) {
      return;
    }
    await confirmations.answer(actionID === confirmationActionID.confirm);
    const unfinished = this.unfinished;
    this.unfinished = undefined;
    if (unfinished) {
      await this.run(async () => rethrow(await unfinished));
    }
  }
}

module.exports = { CommandCode };
