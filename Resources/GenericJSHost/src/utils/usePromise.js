"use strict";

const React = require("react");
const { showFailureToast } = require("./failureToast");
const { sameValue, useDeepMemo, useLatest } = require("./sameValue");

function pagedResult(result) {
  return {
    data: Array.isArray(result?.data) ? result.data : [],
    hasMore: Boolean(result?.hasMore),
    cursor: result?.cursor,
  };
}

// The state of an asynchronous function's result, run when the component
// mounts and again whenever its arguments change. `fn(...args)` resolves the
// data, or returns a function of { page, cursor, lastItem } that resolves one
// page { data, hasMore, cursor }: then the data is the pages loaded so far.
//
// Each run gets an AbortController of its own in `options.abortable` (a ref),
// or in the hook's own ref when the caller gives none; a newer run, or the
// component going away, aborts it.
//
// `settings` shape it for the hooks built on it: `initialData` shown until a
// result for the current arguments arrives, `keepPreviousData` to show the last
// result meanwhile instead, `store(data)` called with each first page,
// `takesSignal` to hand `fn` the run's abort signal after its arguments.
function useAsyncData(fn, args, options = {}, settings = {}) {
  const currentArgs = useDeepMemo(args ?? []);
  const execute = options.execute !== false;
  const ownAbortable = React.useRef();
  const latest = useLatest({ fn, options, settings, args: currentArgs, abortable: options.abortable ?? ownAbortable });
  const [state, setState] = React.useState(() => ({ isLoading: execute, hasData: false }));
  const paging = React.useRef({ run: 0, page: 0, cursor: undefined, mounted: true });
  const keepsData = settings.keepPreviousData || sameValue(state.dataArgs, currentArgs);
  const shown = state.hasData && keepsData ? state.data : settings.initialData;
  const view = useLatest({ state, shown });

  const showData = React.useCallback((data) => {
    setState((previous) => ({ ...previous, data, hasData: true, dataArgs: latest.current.args }));
  }, [latest]);

  const load = React.useCallback(async (loadArgs, page) => {
    const { fn: run, options: current, settings: shape, abortable } = latest.current;
    const loading = ++paging.current.run;
    const isCurrent = () => loading === paging.current.run && paging.current.mounted;
    abortable.current?.abort();
    abortable.current = new AbortController();
    const { signal } = abortable.current;
    current.onWillExecute?.(loadArgs);
    setState((previous) => (previous.isLoading ? previous : { ...previous, isLoading: true }));
    try {
      const started = shape.takesSignal ? run(...loadArgs, signal) : run(...loadArgs);
      let data;
      let pagination;
      if (typeof started === "function") {
        const before = view.current.shown;
        const first = page === 0;
        const result = pagedResult(
          await started({ page, cursor: first ? undefined : paging.current.cursor, lastItem: first ? undefined : before?.at?.(-1) }),
        );
        data = first ? result.data : [...(Array.isArray(before) ? before : []), ...result.data];
        const pageSize = first ? Math.max(result.data.length, 1) : view.current.state.pagination?.pageSize;
        pagination = { hasMore: result.hasMore, pageSize };
        if (isCurrent()) {
          paging.current.page = page;
          paging.current.cursor = result.cursor;
        }
      } else {
        data = await started;
      }
      if (!isCurrent()) {
        return undefined;
      }
      setState({ isLoading: false, hasData: true, data, dataArgs: loadArgs, pagination });
      if (page === 0) {
        shape.store?.(data);
      }
      current.onData?.(data, pagination);
      return data;
    } catch (error) {
      if (!isCurrent()) {
        return undefined;
      }
      setState((previous) => ({ ...previous, isLoading: false, error }));
      if (current.onError) {
        current.onError(error);
      } else {
        showFailureToast(error, { title: "Could not load the data", ...current.failureToastOptions });
      }
      return undefined;
    }
  }, [latest, view]);

  React.useEffect(() => {
    if (execute) {
      load(currentArgs, 0);
    } else {
      paging.current.run += 1;
      setState((previous) => (previous.isLoading ? { ...previous, isLoading: false } : previous));
    }
  }, [currentArgs, execute, load]);

  React.useEffect(() => {
    paging.current.mounted = true;
    return () => {
      paging.current.mounted = false;
      latest.current.abortable.current?.abort();
    };
  }, [latest]);

  const revalidate = React.useCallback(() => load(latest.current.args, 0), [latest, load]);

  const mutate = React.useCallback(async (asyncUpdate, mutateOptions = {}) => {
    const { optimisticUpdate, rollbackOnError, shouldRevalidateAfter = true } = mutateOptions;
    const before = view.current.shown;
    if (typeof optimisticUpdate === "function") {
      showData(optimisticUpdate(before));
    }
    try {
      return await (typeof asyncUpdate === "function" ? asyncUpdate() : asyncUpdate);
    } catch (error) {
      if (typeof rollbackOnError === "function") {
        showData(rollbackOnError(view.current.shown));
      } else if (optimisticUpdate && rollbackOnError !== false) {
        showData(before);
      }
      throw error;
    } finally {
      if (shouldRevalidateAfter) {
        await revalidate();
      }
    }
  }, [revalidate, showData, view]);

  const onLoadMore = React.useCallback(() => {
    const { state: now } = view.current;
    if (now.isLoading || !now.pagination?.hasMore) {
      return undefined;
    }
    return load(latest.current.args, paging.current.page + 1);
  }, [latest, load, view]);

  const pagination = state.pagination ? { ...state.pagination, onLoadMore } : undefined;
  return { isLoading: state.isLoading, data: shown, error: state.error, revalidate, mutate, pagination };
}

// The options every loading hook takes, and the hook's own others.
const loadingOptionNames = new Set(["initialData", "keepPreviousData", "execute", "onError", "onData", "onWillExecute", "failureToastOptions", "abortable"]);

function splitLoadingOptions(options = {}) {
  const loading = {};
  const own = {};
  for (const [name, value] of Object.entries(options)) {
    (loadingOptionNames.has(name) ? loading : own)[name] = value;
  }
  return { loading, own };
}

function usePromise(fn, args, options = {}) {
  return useAsyncData(fn, args, options, { initialData: options.initialData, keepPreviousData: true });
}

module.exports = { usePromise, useAsyncData, splitLoadingOptions };
