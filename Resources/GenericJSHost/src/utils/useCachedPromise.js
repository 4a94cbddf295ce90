"use strict";

const crypto = require("node:crypto");
const React = require("react");
const { useAsyncData } = require("./usePromise");
const { commandCache } = require("./commandCache");
const { toCacheText, cachedValue } = require("./cacheText");
const { useDeepMemo } = require("./sameValue");

// The cache key of a function and its arguments: the same function text with
// equal arguments finds the result of an earlier run of the command. Arguments
// JSON cannot hold (cycles, big integers) have no key: their results are not kept.
function resultKey(fn, args) {
  let text;
  try {
    text = JSON.stringify(args, (_key, value) => (typeof value === "function" ? value.toString() : value));
  } catch {
    return undefined;
  }
  return crypto.createHash("sha256").update(String(fn)).update("\u0000").update(text ?? "").digest("hex");
}

// As `usePromise`, with the last result of the same function and arguments
// kept in the command's cache: shown at once on the next run, then refreshed.
// The hooks built on it pass `useAsyncData` settings of their own.
function useCachedAsyncData(fn, args, options = {}, settings = {}) {
  const fnText = String(fn);
  const currentArgs = useDeepMemo(args ?? []);
  const key = React.useMemo(() => resultKey(fnText, currentArgs), [fnText, currentArgs]);
  const cached = React.useMemo(() => (key === undefined ? undefined : cachedValue(commandCache().get(key))), [key]);
  const store = React.useCallback((data) => {
    if (key === undefined) {
      return;
    }
    let text;
    try {
      text = toCacheText(data);
    } catch {
      return; // data JSON cannot hold (cycles, big integers) is shown but not kept
    }
    if (text !== undefined) {
      commandCache().set(key, text);
    }
  }, [key]);
  return useAsyncData(fn, args, options, {
    ...settings,
    initialData: cached ?? options.initialData,
    keepPreviousData: Boolean(options.keepPreviousData),
    store,
  });
}

// What commands call: the cached hook without the settings only the utilities pass.
function useCachedPromise(fn, args, options) {
  return useCachedAsyncData(fn, args, options);
}

module.exports = { useCachedPromise, useCachedAsyncData, resultKey };
