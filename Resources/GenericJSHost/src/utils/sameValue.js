"use strict";

const React = require("react");

// Deep equality of plain data (arrays, plain objects, dates); functions and
// other objects are equal only to themselves.
function sameValue(a, b) {
  if (Object.is(a, b)) {
    return true;
  }
  if (a instanceof Date && b instanceof Date) {
    return a.getTime() === b.getTime();
  }
  if (Array.isArray(a) && Array.isArray(b)) {
    return a.length === b.length && a.every((element, index) => sameValue(element, b[index]));
  }
  const plain = (value) => value !== null && typeof value === "object" && [Object.prototype, null].includes(Object.getPrototypeOf(value));
  if (plain(a) && plain(b)) {
    const keys = Object.keys(a);
    return keys.length === Object.keys(b).length && keys.every((key) => Object.hasOwn(b, key) && sameValue(a[key], b[key]));
  }
  return false;
}

// The same object for as long as `value` stays deeply equal, so that it can
// serve as an effect's dependency.
function useDeepMemo(value) {
  const kept = React.useRef(value);
  if (!sameValue(kept.current, value)) {
    kept.current = value;
  }
  return kept.current;
}

// A ref that always holds the latest value, for callbacks that must stay the same.
function useLatest(value) {
  const ref = React.useRef(value);
  ref.current = value;
  return ref;
}

module.exports = { sameValue, useDeepMemo, useLatest };
