"use strict";

const nextTurn = () => new Promise((resolve) => setImmediate(resolve));

// Turns a command without views is given after its code returns: the work it
// started and left running fails within them when it cannot even begin (a
// program that is not installed, a promise rejected at once), and that failure
// is the run's.
const turnsAfterCode = 3;

// Lets React finish: passive effects, the state updates they make and their
// commits. Ends once a whole turn passes without a commit.
async function settle(navigation, turns = 50) {
  if (!navigation) {
    for (let turn = 0; turn < Math.min(turns, turnsAfterCode); turn += 1) {
      await nextTurn();
    }
    return;
  }
  let commits = navigation.commits;
  let quietTurns = 0;
  for (let turn = 0; turn < turns && quietTurns < 2; turn += 1) {
    await nextTurn();
    const now = navigation.commits;
    quietTurns = now === commits ? quietTurns + 1 : 0;
    commits = now;
  }
}

module.exports = { settle };
