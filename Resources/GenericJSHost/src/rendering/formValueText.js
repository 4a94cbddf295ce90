"use strict";

// Form values travel as text: checkboxes as "true" or "false", dates as
// ISO-8601 UTC without fractions, tags and files as JSON arrays of strings.
// These convert between that text and the values commands read and write.

const listKinds = new Set(["tagpicker", "filepicker"]);
const dateKinds = new Set(["datepicker", "datetimepicker"]);

function dateText(date) {
  if (!(date instanceof Date) || Number.isNaN(date.getTime())) {
    return "";
  }
  return date.toISOString().replace(/\.\d{3}Z$/, "Z");
}

function stringList(text) {
  try {
    const parsed = JSON.parse(text);
    return Array.isArray(parsed) && parsed.every((element) => typeof element === "string") ? parsed : [];
  } catch {
    return [];
  }
}

// The value a command receives for a field of `kind` from its text.
function valueFromText(kind, text) {
  if (kind === "checkbox") {
    return text === "true" || text === "1";
  }
  if (dateKinds.has(kind)) {
    if (!text) {
      return null;
    }
    const date = new Date(text.length === 10 ? `${text}T12:00:00Z` : text);
    return Number.isNaN(date.getTime()) ? null : date;
  }
  if (listKinds.has(kind)) {
    return stringList(text);
  }
  return text;
}

// The text of a value a command gave a field of `kind`; none for no value.
function textFromValue(kind, value) {
  if (value === undefined || value === null) {
    return kind === "checkbox" ? "false" : undefined;
  }
  if (kind === "checkbox") {
    return value ? "true" : "false";
  }
  if (dateKinds.has(kind)) {
    return dateText(value instanceof Date ? value : new Date(value));
  }
  if (listKinds.has(kind)) {
    return JSON.stringify(Array.isArray(value) ? value.map(String) : []);
  }
  return String(value);
}

module.exports = { valueFromText, textFromValue };
