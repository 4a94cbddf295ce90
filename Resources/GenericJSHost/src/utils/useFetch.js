"use strict";

const React = require("react");
const { useCachedPromise } = require("./useCachedPromise");
const { splitLoadingOptions } = require("./usePromise");
const { useLatest } = require("./sameValue");
const { parsedResponse, requestKey } = require("./responses");

// Fetches `url` with the request options (method, headers, body, …) as
// `useCachedPromise` runs a function. `parseResponse` turns the response into
// the result, `mapResult` the result into { data, hasMore, cursor }. When `url`
// is a function of { page, cursor, lastItem }, the data comes in pages.
function useFetch(url, options = {}) {
  const { loading, own } = splitLoadingOptions(options);
  const { parseResponse, mapResult, ...init } = own;
  const ownAbortable = React.useRef();
  const latest = useLatest({ url, init, parseResponse, mapResult, abortable: loading.abortable ?? ownAbortable });
  const paged = typeof url === "function";
  const address = String(paged ? url({ page: 0, cursor: undefined, lastItem: undefined }) : url);

  const fetchParsed = async (target) => {
    const current = latest.current;
    const response = await fetch(target, { ...current.init, signal: current.abortable.current?.signal });
    return (current.parseResponse ?? parsedResponse)(response);
  };
  const fetcher = paged
    ? () => async (page) => {
        const parsed = await fetchParsed(String(latest.current.url(page)));
        return latest.current.mapResult ? latest.current.mapResult(parsed) : { data: parsed, hasMore: false };
      }
    : async (target) => {
        const parsed = await fetchParsed(target);
        return latest.current.mapResult ? latest.current.mapResult(parsed)?.data : parsed;
      };

  return useCachedPromise(fetcher, [address, requestKey(init)], { ...loading, abortable: latest.current.abortable });
}

module.exports = { useFetch };
