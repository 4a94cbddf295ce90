"use strict";

// The body of a web response as the hooks hand it to a command: JSON when the
// response says it is JSON, else text. A status outside 2xx is an error.

function isJSON(contentType) {
  return /[/+]json\b/i.test(contentType ?? "");
}

async function parsedResponse(response) {
  if (!response.ok) {
    const reason = response.statusText ? ` ${response.statusText}` : "";
    throw new Error(`The server answered with status ${response.status}${reason}.`);
  }
  const text = await response.text();
  if (!isJSON(response.headers.get("content-type"))) {
    return text;
  }
  if (text.trim() === "") {
    return undefined;
  }
  try {
    return JSON.parse(text);
  } catch (error) {
    throw new Error(`The server's answer is not valid JSON (${error.message}).`);
  }
}

// Fetches `address` with the request options and `signal`, and parses the
// response with `parse`, by default as `parsedResponse` does.
async function fetchParsed(address, init, signal, parse) {
  const response = await fetch(address, { ...init, signal });
  return (parse ?? parsedResponse)(response);
}

// What identifies a request besides its address, as plain data.
function requestKey(init) {
  const key = { method: String(init.method ?? "GET").toUpperCase() };
  if (init.headers) {
    key.headers = Object.fromEntries(new Headers(init.headers).entries());
  }
  if (init.body !== undefined && init.body !== null) {
    key.body = String(init.body);
  }
  return key;
}

module.exports = { parsedResponse, fetchParsed, requestKey };
