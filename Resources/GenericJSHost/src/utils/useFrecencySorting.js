"use strict";

const React = require("react");
const { useCachedState } = require("./useCachedState");
const { frecencySorted, visited } = require("./frecency");
const { useLatest } = require("./sameValue");

function defaultKey(item) {
  if (item?.id === undefined) {
    throw new Error("useFrecencySorting needs a `key` option for items that have no `id`.");
  }
  return String(item.id);
}

// `items` sorted by how often and how recently the user chose them, with the
// visits kept in the command's cache under `namespace`.
function useFrecencySorting(items, options = {}) {
  // Commands pass the key and the order of unvisited items inline: kept aside
  // so that only new items or visits sort again.
  const latest = useLatest({ keyOf: options.key ?? defaultKey, sortUnvisited: options.sortUnvisited });
  const [entries, setEntries] = useCachedState(`frecency:${options.namespace ?? "default"}`, {}, { cacheNamespace: "kestrovane-frecency" });
  const data = React.useMemo(() => {
    const { keyOf, sortUnvisited } = latest.current;
    return frecencySorted(items ?? [], entries, keyOf, Date.now(), sortUnvisited);
  }, [items, entries, latest]);
  const visitItem = React.useCallback(
    async (item) => {
      const key = latest.current.keyOf(item);
      return setEntries((previous) => ({ ...previous, [key]: visited(previous[key], Date.now()) }));
    },
    [latest, setEntries],
  );
  const resetRanking = React.useCallback(
    async (item) => {
      const key = latest.current.keyOf(item);
      return setEntries((previous) => {
        const { [key]: _removed, ...rest } = previous;
        return rest;
      });
    },
    [latest, setEntries],
  );
  return { data, visitItem, resetRanking };
}

module.exports = { useFrecencySorting };
