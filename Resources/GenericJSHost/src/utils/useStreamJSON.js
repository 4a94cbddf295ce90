"use strict";

const React = require("react");
const { useAsyncData, splitLoadingOptions } = require("./usePromise");
const { useLatest } = require("./sameValue");
const { fetchParsed, requestKey } = require("./responses");

// Every array inside `value` with its dotted path, outermost first.
function* arrays(value, at = []) {
  if (Array.isArray(value)) {
    yield { path: at.join("."), array: value };
  }
  if (value !== null && typeof value === "object") {
    for (const [key, member] of Object.entries(value)) {
      yield* arrays(member, [...at, key]);
    }
  }
}

// The list inside a JSON document: the document itself, or the array
// `dataPath` names (a dotted path, or a pattern its dotted path matches).
function arrayAt(document, dataPath) {
  let found;
  if (dataPath === undefined) {
    found = Array.isArray(document) ? document : undefined;
  } else if (dataPath instanceof RegExp) {
    found = [...arrays(document)].find(({ path }) => dataPath.test(path))?.array;
  } else {
    found = String(dataPath).split(".").reduce((value, key) => (value === null || value === undefined ? undefined : value[key]), document);
  }
  if (!Array.isArray(found)) {
    throw new Error(
      dataPath === undefined ? "The JSON document is not a list; say where its list is with dataPath." : `The JSON document has no list at ${dataPath}.`,
    );
  }
  return found;
}

// Fetches a JSON list once and hands it out a page at a time, each item put
// through `transform`, then kept when `filter` accepts it. Changing `filter` or
// `transform` (keep them with useCallback) pages the same list anew.
function useStreamJSON(url, options = {}) {
  const { loading, own } = splitLoadingOptions(options);
  const { initialData, keepPreviousData, onData, ...whole } = loading;
  const { filter, transform, dataPath, pageSize = 20, ...init } = own;
  const latest = useLatest({ init, dataPath, onData });

  const download = async (address, _request, _dataPath, signal) =>
    arrayAt(await fetchParsed(address, latest.current.init, signal), latest.current.dataPath);
  const list = useAsyncData(
    download,
    [String(url), requestKey(init), String(dataPath ?? "")],
    whole,
    { keepPreviousData: Boolean(keepPreviousData), takesSignal: true },
  );

  const selected = React.useMemo(() => {
    if (!Array.isArray(list.data)) {
      return undefined;
    }
    const items = transform ? list.data.map((item) => transform(item)) : list.data;
    return filter ? items.filter((item) => filter(item)) : items;
  }, [list.data, filter, transform]);
  const [shownCount, setShownCount] = React.useState(pageSize);
  React.useEffect(() => {
    setShownCount(pageSize);
    if (selected) {
      latest.current.onData?.(selected.slice(0, pageSize));
    }
  }, [selected, pageSize, latest]);

  const onLoadMore = React.useCallback(() => setShownCount((count) => count + pageSize), [pageSize]);
  return {
    isLoading: list.isLoading,
    data: selected ? selected.slice(0, shownCount) : initialData,
    error: list.error,
    revalidate: list.revalidate,
    mutate: list.mutate,
    pagination: { pageSize, hasMore: selected ? shownCount < selected.length : false, onLoadMore },
  };
}

module.exports = { useStreamJSON };
