"use strict";

const { UnavailableError } = require("../missingNames");
const { refusal, oauthSentence } = require("../api/unavailable");
// The import reads the same list to hold back commands that use one of these names.
const listed = require("../unavailableExports.json")["@raycast/utils"];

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

const refusals = { runAppleScript, executeSQL, useSQL, useAI, withAccessToken, getAccessToken, OAuthService };

// A listed name without its refusal would reach commands as merely missing, and
// a refusal left off the list would let the import pass commands that cannot work.
const unrefused = listed.filter((name) => !Object.hasOwn(refusals, name));
const unlisted = Object.keys(refusals).filter((name) => !listed.includes(name));
if (unrefused.length > 0 || unlisted.length > 0) {
  const fixes = [
    ...(unrefused.length > 0 ? [`give ${unrefused.join(", ")} a refusal in utils/unavailable.js`] : []),
    ...(unlisted.length > 0 ? [`list ${unlisted.join(", ")} in unavailableExports.json`] : []),
  ];
  throw new Error(`The host's unavailable exports disagree: ${fixes.join("; ")}.`);
}

module.exports = refusals;
