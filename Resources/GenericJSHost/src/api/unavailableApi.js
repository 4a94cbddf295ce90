"use strict";

const { UnavailableError } = require("../core/missingNames");

// Parts of the extension interface that Kestrovane does not offer: each one
// rejects with a sentence the user reads as the command's error.
function refusal(sentence) {
  return async () => {
    throw new UnavailableError(sentence);
  };
}

const getSelectedText = refusal("Kestrovane does not let extensions read the selected text.");
const getFrontmostApplication = refusal("Kestrovane does not let extensions ask which application is in front.");

const oauthSentence = "Kestrovane does not offer OAuth sign-in to extensions; use the extension's API key preference if it has one.";
const oauthRefusal = refusal(oauthSentence);

class PKCEClient {
  constructor(options) {
    this.options = options;
  }
}
for (const method of ["authorizationRequest", "authorize", "getTokens", "setTokens", "removeTokens"]) {
  PKCEClient.prototype[method] = oauthRefusal;
}

const OAuth = {
  PKCEClient,
  RedirectMethod: Object.freeze({ Web: "web", App: "app", AppURI: "appURI" }),
};

const AI = {
  ask: refusal("Kestrovane does not offer AI to extensions."),
  Model: Object.freeze({}),
  Creativity: Object.freeze({ None: "none", Low: "low", Medium: "medium", High: "high", Maximum: "maximum" }),
};

module.exports = { getSelectedText, getFrontmostApplication, OAuth, AI, refusal, oauthSentence };
