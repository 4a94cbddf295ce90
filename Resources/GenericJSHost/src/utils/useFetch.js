"use strict";

const { useCachedAsyncData } = require("./useCachedPromise");
const { splitLoadingOptions } = require("./usePromise");
const { useLatest } = require("./sameValue");
const { fetchParsed, requestKey } = require("./responses");

// Fetches `url` with the request options (method, headers, body, …) as
// `useCachedPromise` runs a function. `parseResponse` turns the response into
// the result, `mapResult` the result into { data, hasMore, cursor }. When `url`
// is a function of { page, cursor, lastItem }, the data comes in pages.
function useFetch(url, options = {}) {
  const { loading, own } = splitLoadingOptions(options);
  const { parseResponse, mapResult, ...init } = own;
  const latest = useLatest({ url, init, parseResponse, mapResult });
  const paged = typeof url === "function";
  const address = String(paged ? url({ page: 0, cursor: undefined, lastItem: undefined }) : url);

  const fetchResult = (target, signal) => fetchParsed(target, latest.current.init, signal, latest.current.parseResponse);
  const fetcher = paged
    ? (_address, _request, signal) => async (page) => {
        const parsed = await fetchResult(String(latest.current.url(page)), signal);
        return latest.current.mapResult ? latest.current.mapResult(parsed) : { data: parsed, hasMore: false };
      }
    : async (target, _request, signal) => {
        const parsed = await fetchResult(target, signal);
        return latest.current.mapResult ? latest.current.mapResult(parsed)?.data : parsed;
      };

  return useCachedAsyncData(fetcher, [address, requestKey(init)], loading, { takesSignal: true });
}

module.exports = { useFetch };
