"use strict";

const { nameMissingMembers } = require("../core/missingNames");

// The module commands import as "@raycast/utils": hooks and helpers built on
// the host's own API. A name it lacks fails with a sentence naming it.
module.exports = nameMissingMembers({
  usePromise: require("./usePromise").usePromise,
  useCachedPromise: require("./useCachedPromise").useCachedPromise,
  useFetch: require("./useFetch").useFetch,
  useExec: require("./useExec").useExec,
  useStreamJSON: require("./useStreamJSON").useStreamJSON,
  useCachedState: require("./useCachedState").useCachedState,
  useLocalStorage: require("./useLocalStorage").useLocalStorage,
  ...require("./useForm"),
  useFrecencySorting: require("./useFrecencySorting").useFrecencySorting,
  showFailureToast: require("./failureToast").showFailureToast,
  ...require("./iconImages"),
  ...require("./deeplink"),
  ...require("./unavailableUtils"),
});
