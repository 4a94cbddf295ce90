"use strict";

// The state of the session whose command this host process runs, as the
// interface's functions reach it. A command calls them from anywhere (a
// handler, a timer, the body of a command without views), so they cannot be
// handed the state with each call: the composition point attaches the
// session's state before the command starts. One command runs per process.
let attached;

function attachSessionState(state) {
  attached = state;
}

function sessionState() {
  if (!attached) {
    throw new Error("The command asked for its environment before it was started.");
  }
  return attached;
}

module.exports = { attachSessionState, sessionState };
