"use strict";

const { UnavailableError } = require("../core/missingNames");
const { refusal, oauthSentence } = require("../api/unavailableApi");

// What cannot work here fails at its first call with a sentence saying so:
// asynchronous functions reject, hooks and wrappers throw.
function refused(sentence) {
  return () => {
    throw new UnavailableError(sentence);
  };
}

const sqliteSentence = "This command reads an SQLite database, which Kestrovane cannot open: its Node.js has no SQLite.";

const runAppleScript = refusal("This command runs AppleScript (runAppleScript), which needs macOS.");
const executeSQL = refusal(sqliteSentence);
const useSQL = refused(sqliteSentence);
const useAI = refused("This command uses AI (useAI), which Kestrovane does not offer to extensions.");
const withAccessToken = refused(oauthSentence);
const getAccessToken = refused(oauthSentence);

// Every way of making a sign-in service (`new OAuthService(…)`,
// `OAuthService.github(…)`, …) says that sign-in is not available.
const OAuthService = new Proxy(class OAuthService {}, {
  construct: refused(oauthSentence),
  get(target, name, receiver) {
    if (typeof name === "string" && !(name in target)) {
      return refused(oauthSentence);
    }
    return Reflect.get(target, name, receiver);
  },
});

// unavailableExports.json lists the same names for the import, which holds back
// commands that use one of them; the host's tests keep the two in step.
const refusals = { runAppleScript, executeSQL, useSQL, useAI, withAccessToken, getAccessToken, OAuthService };

module.exports = refusals;
