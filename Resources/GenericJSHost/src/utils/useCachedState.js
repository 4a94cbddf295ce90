"use strict";

const React = require("react");
const { commandCache } = require("./commandCache");
const { toCacheText, cachedValue } = require("./cacheText");

// `useState` whose value is kept in the command's cache under `key`: the next
// run starts from it, and every component using the key sees the same value.
function useCachedState(key, initialState, options = {}) {
  const cache = commandCache(options.cacheNamespace);
  const initial = React.useRef(initialState);
  const subscribe = React.useCallback((changed) => cache.subscribe(changed), [cache]);
  const text = React.useSyncExternalStore(subscribe, () => cache.get(key));
  const value = React.useMemo(() => cachedValue(text, initial.current), [text]);
  const latestValue = React.useRef(value);
  latestValue.current = value;

  const setValue = React.useCallback(
    (update) => {
      const next = typeof update === "function" ? update(latestValue.current) : update;
      latestValue.current = next;
      if (next === undefined) {
        cache.remove(key);
      } else {
        cache.set(key, toCacheText(next));
      }
    },
    [cache, key],
  );
  return [value, setValue];
}

module.exports = { useCachedState };
