"use strict";

const React = require("react");
const { useCachedState } = require("./useCachedState");
const { frecencySorted, visited } = require("./frecency");

function defaultKey(item) {
  if (item?.id === undefined) {
    throw new Error("useFrecencySorting needs a `key` option for items that have no `id`.");
  }
  return String(item.id);
}

// `items` sorted by how often and how recently the user chose them, with the
// visits kept in the command's cache under `namespace`.
function useFrecencySorting(items, options = {}) {
  const keyOf = options.key ?? defaultKey;
  const [entries, setEntries] = useCachedState(`frecency:${options.namespace ?? "default"}`, {}, { cacheNamespace: "kestrovane-frecency" });
  const data = React.useMemo(
    () => frecencySorted(items ?? [], entries, keyOf, Date.now(), options.sortUnvisited),
    [items, entries, keyOf, options.sortUnvisited],
  );
  const visitItem = React.useCallback(
    async (item) => setEntries((previous) => ({ ...previous, [keyOf(item)]: visited(previous[keyOf(item)], Date.now()) })),
    [keyOf, setEntries],
  );
  const resetRanking = React.useCallback(
    async (item) =>
      setEntries((previous) => {
        const { [keyOf(item)]: _removed, ...rest } = previous;
        return rest;
      }),
    [keyOf, setEntries],
  );
  return { data, visitItem, resetRanking };
}

module.exports = { useFrecencySorting };
