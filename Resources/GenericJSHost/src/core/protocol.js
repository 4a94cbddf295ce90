"use strict";

const { readableMessage } = require("../rendering/renderErrors");
const { missingProgramSentence } = require("./missingProgram");

// One JSON request per input line, one JSON response per request, in order.
// A failure of the request in progress (a thrown error, or an uncaught
// exception or rejection while it runs) is its "error" response; one that
// comes between requests, from work the command left running, is the next
// request's, so that no failure passes unseen.

function messageOf(error) {
  const missing = missingProgramSentence(error);
  if (missing !== undefined) {
    return missing;
  }
  const message = error instanceof Error ? error.message : String(error ?? "");
  return message !== "" ? readableMessage(message) : "The command failed without saying why.";
}

function createProtocol({ session, artifactPath, writeLine, log = () => {} }) {
  let chain = Promise.resolve();
  let failCurrent = undefined;
  // The first failure since the last request ended, until a request answers it.
  let failedBetween = undefined;

  function dispatch(method, params) {
    switch (method) {
      case "start":
        return session.start(artifactPath, params);
      case "snapshot":
        return session.current();
      case "surface.snapshot":
        return session.surfaceSnapshot(params.actionID);
      case "action.invoke":
        return session.invoke(String(params.actionID ?? ""), params.values ?? {});
      default:
        throw new Error(`The host does not know the request “${method}”.`);
    }
  }

  async function handle(line) {
    let request;
    try {
      request = JSON.parse(line);
    } catch {
      log(`Ignored a request line that is not JSON (${line.length} bytes).`);
      return;
    }
    if (request === null || typeof request !== "object") {
      log("Ignored a request line that is not a JSON object.");
      return;
    }
    const id = typeof request.id === "string" ? request.id : "";
    if (failedBetween !== undefined) {
      const { error } = failedBetween;
      failedBetween = undefined;
      writeLine(JSON.stringify({ id, error: messageOf(error) }));
      return;
    }
    const failure = new Promise((_, reject) => {
      failCurrent = reject;
    });
    let response;
    try {
      const params = request.params !== null && typeof request.params === "object" ? request.params : {};
      const result = await Promise.race([Promise.resolve().then(() => dispatch(request.method, params)), failure]);
      response = { id, result };
    } catch (error) {
      response = { id, error: messageOf(error) };
    } finally {
      failCurrent = undefined;
    }
    writeLine(JSON.stringify(response));
  }

  return {
    receive(line) {
      if (line.trim() === "") {
        return chain;
      }
      chain = chain.then(() => handle(line));
      return chain;
    },
    // An uncaught exception or rejection: the request in progress answers it,
    // else the next one.
    fail(error) {
      if (failCurrent) {
        failCurrent(error);
      } else {
        log(`Uncaught between requests: ${messageOf(error)}`);
        failedBetween ??= { error };
      }
    },
    get idle() {
      return chain;
    },
  };
}

module.exports = { createProtocol, messageOf };
