"use strict";

const { showToast, Toast } = require("../api/feedback");

function errorText(error) {
  if (error instanceof Error) {
    return error.message;
  }
  return typeof error === "string" ? error : String(error ?? "");
}

// A failure toast for an error: its message under the given title.
function showFailureToast(error, options = {}) {
  return showToast({
    style: Toast.Style.Failure,
    title: options.title ?? "Something went wrong",
    message: errorText(error),
    primaryAction: options.primaryAction,
  });
}

module.exports = { showFailureToast };
