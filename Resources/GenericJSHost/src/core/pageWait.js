"use strict";

const { settle } = require("./viewSettling");

// How long a request for the next page waits for it before answering what
// the list shows: the launcher's own wait for content.
const pageWaitMilliseconds = 30000;

// Asks the list for its next page and waits until the list has it (it no
// longer says it is loading), for as long as the launcher waits for content.
// `listOf(view)` is the list node the view shows now; `timers` ({ setTimeout,
// clearTimeout }) measure the wait.
async function loadNextPage(view, { navigation, listOf, timers }) {
  const pagination = listOf(view)?.props.pagination;
  if (!pagination?.hasMore || typeof pagination.onLoadMore !== "function") {
    return;
  }
  await pagination.onLoadMore();
  let waiting = true;
  const timer = timers.setTimeout(() => {
    waiting = false;
    navigation.committed();
  }, pageWaitMilliseconds);
  try {
    await settle(navigation);
    while (waiting && listOf(view)?.props.isLoading) {
      await navigation.nextCommit();
      await settle(navigation);
    }
  } finally {
    timers.clearTimeout(timer);
  }
}

module.exports = { loadNextPage };
