"use strict";

// Values kept in a command's cache or local storage are JSON text in which
// dates keep being dates.

const dateMarker = "__kestrovaneDate";

function toCacheText(value) {
  return JSON.stringify(value, function keepDates(key, member) {
    const original = this[key];
    return original instanceof Date ? { [dateMarker]: Number.isNaN(original.getTime()) ? null : original.toISOString() } : member;
  });
}

// The value of the text; throws when it is not JSON.
function fromCacheText(text) {
  return JSON.parse(text, (_key, member) => {
    if (member !== null && typeof member === "object" && Object.keys(member).length === 1 && dateMarker in member) {
      return new Date(member[dateMarker] ?? Number.NaN);
    }
    return member;
  });
}

// The value of a stored text; `fallback` for no text or one that is not JSON.
function cachedValue(text, fallback = undefined) {
  if (text === undefined) {
    return fallback;
  }
  try {
    return fromCacheText(text);
  } catch {
    return fallback;
  }
}

module.exports = { toCacheText, fromCacheText, cachedValue };
