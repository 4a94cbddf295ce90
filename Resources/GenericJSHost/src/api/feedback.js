"use strict";

const path = require("node:path");
const { hostState } = require("../hostState");

// What a command asks the launcher to do travels as effects of the next answer.
// Opening is checked by the launcher's opening rule; nothing is run here.

const Style = Object.freeze({ Success: "SUCCESS", Failure: "FAILURE", Animated: "ANIMATED" });

function effectStyle(style) {
  switch (style) {
    case Style.Failure:
      return "failure";
    case Style.Animated:
      return "animated";
    default:
      return "success";
  }
}

class Toast {
  constructor(options) {
    this._style = options.style ?? Style.Success;
    this._title = options.title ?? "";
    this._message = options.message;
    this.primaryAction = options.primaryAction;
    this.secondaryAction = options.secondaryAction;
  }

  _announce() {
    const value = this._message ? `${this._title} — ${this._message}` : this._title;
    hostState.addEffect({ kind: "toast", value, style: effectStyle(this._style) });
  }

  get style() {
    return this._style;
  }
  set style(style) {
    this._style = style;
    this._announce();
  }
  get title() {
    return this._title;
  }
  set title(title) {
    this._title = title;
    this._announce();
  }
  get message() {
    return this._message;
  }
  set message(message) {
    this._message = message;
    this._announce();
  }

  async show() {
    this._announce();
  }

  async hide() {}
}
Toast.Style = Style;

async function showToast(optionsOrStyle, title, message) {
  const options = typeof optionsOrStyle === "object" && optionsOrStyle !== null ? optionsOrStyle : { style: optionsOrStyle, title, message };
  const toast = new Toast(options);
  toast._announce();
  return toast;
}

async function showHUD(title) {
  hostState.addEffect({ kind: "hud", value: String(title ?? "") });
  hostState.addEffect({ kind: "close-main-window" });
}

async function closeMainWindow() {
  hostState.addEffect({ kind: "close-main-window" });
}

async function popToRoot() {
  hostState.navigation?.popToRoot();
}

function openEffect(value, application) {
  const effect = { kind: "open", value: String(value) };
  const name = typeof application === "string" ? application : (application?.path ?? application?.name);
  if (name) {
    effect.application = String(name);
  }
  hostState.addEffect(effect);
}

async function open(target, application) {
  openEffect(target, application);
}

// The folder that holds the item is opened: revealing a file is the file
// manager's own business.
async function showInFinder(itemPath) {
  openEffect(path.dirname(String(itemPath)));
}

function clipboardText(content) {
  if (content !== null && typeof content === "object") {
    return String(content.text ?? content.file ?? content.html ?? "");
  }
  return String(content ?? "");
}

const Clipboard = {
  async copy(content) {
    hostState.addEffect({ kind: "copy", value: clipboardText(content) });
  },
  // Pasting into another application is not available: the text is copied so
  // the user can paste it.
  async paste(content) {
    hostState.addEffect({ kind: "copy", value: clipboardText(content) });
  },
  async readText() {
    throw new Error("Kestrovane does not let extensions read the clipboard.");
  },
  async read() {
    throw new Error("Kestrovane does not let extensions read the clipboard.");
  },
};

async function confirmAlert(options) {
  const title = options?.title ?? "Are you sure?";
  hostState.addEffect({
    kind: "toast",
    value: `“${title}” needs a confirmation that Kestrovane cannot ask for; nothing was done.`,
    style: "failure",
  });
  return false;
}

const Alert = { ActionStyle: Object.freeze({ Default: "default", Cancel: "cancel", Destructive: "destructive" }) };

module.exports = { Toast, showToast, showHUD, closeMainWindow, popToRoot, open, showInFinder, Clipboard, confirmAlert, Alert };
