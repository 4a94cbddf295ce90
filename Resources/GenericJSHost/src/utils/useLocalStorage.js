"use strict";

const React = require("react");
const { LocalStorage } = require("../api/storage");
const { toCacheText, cachedValue } = require("./cacheText");
const { showFailureToast } = require("./failureToast");

// Values are kept as JSON text; a value another writer stored as plain text,
// a number or a flag reads as it is.
function storedValue(stored) {
  return typeof stored === "string" ? cachedValue(stored, stored) : stored;
}

// Hooks of the same key hear each other's changes.
const listeners = new Map();

function announce(key, value) {
  for (const listener of listeners.get(key) ?? []) {
    listener(value);
  }
}

function useKeyListener(key, listener) {
  React.useEffect(() => {
    const keyListeners = listeners.get(key) ?? new Set();
    listeners.set(key, keyListeners);
    keyListeners.add(listener);
    return () => keyListeners.delete(listener);
  }, [key, listener]);
}

// One value of the extension's local storage: `isLoading` until it is read,
// then `value` (the stored one, else `initialValue`).
function useLocalStorage(key, initialValue) {
  const [state, setState] = React.useState({ key, isLoading: true, value: undefined });
  const initial = React.useRef(initialValue);

  React.useEffect(() => {
    let current = true;
    LocalStorage.getItem(key).then(
      (stored) => current && setState({ key, isLoading: false, value: stored === undefined ? initial.current : storedValue(stored) }),
      (error) => {
        if (current) {
          setState({ key, isLoading: false, value: initial.current });
          showFailureToast(error, { title: "Could not read LocalStorage" });
        }
      },
    );
    return () => {
      current = false;
    };
  }, [key]);

  const heard = React.useCallback((value) => setState({ key, isLoading: false, value }), [key]);
  useKeyListener(key, heard);

  const setValue = React.useCallback(
    async (value) => {
      announce(key, value);
      const text = toCacheText(value);
      await (text === undefined ? LocalStorage.removeItem(key) : LocalStorage.setItem(key, text));
    },
    [key],
  );
  const removeValue = React.useCallback(async () => {
    announce(key, undefined);
    await LocalStorage.removeItem(key);
  }, [key]);

  const loading = state.key !== key || state.isLoading;
  return { value: loading ? undefined : state.value, setValue, removeValue, isLoading: loading };
}

module.exports = { useLocalStorage };
