"use strict";

const path = require("node:path");
const { sessionState } = require("./sessionContext");
const { readClipboardText } = require("../core/clipboardReader");
const { nameMissingMembers, UnavailableError } = require("../core/missingNames");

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
    sessionState().addEffect({ kind: "toast", value, style: effectStyle(this._style) });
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
  sessionState().addEffect({ kind: "hud", value: String(title ?? "") });
  sessionState().addEffect({ kind: "close-main-window" });
}

async function closeMainWindow() {
  sessionState().addEffect({ kind: "close-main-window" });
}

async function popToRoot() {
  sessionState().navigation?.popToRoot();
}

function openEffect(value, application) {
  const effect = { kind: "open", value: String(value) };
  const name = typeof application === "string" ? application : (application?.path ?? application?.name);
  if (name) {
    effect.application = String(name);
  }
  sessionState().addEffect(effect);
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

const Clipboard = nameMissingMembers(
  {
    async copy(content) {
      sessionState().addEffect({ kind: "copy", value: clipboardText(content) });
    },
    // The launcher pastes into the window that was active before it opened.
    async paste(content) {
      sessionState().addEffect({ kind: "paste", value: clipboardText(content) });
    },
    // Only the current text is known: earlier entries of a clipboard history are not.
    async readText(options) {
      if (Number(options?.offset ?? 0) > 0) {
        throw new UnavailableError("Kestrovane reads only the clipboard's current text, not its earlier entries.");
      }
      return readClipboardText(sessionState().requireConfiguration());
    },
    async read(options) {
      const text = await Clipboard.readText(options);
      return text === undefined ? {} : { text };
    },
  },
  "Clipboard",
);

const Alert = nameMissingMembers({ ActionStyle: Object.freeze({ Default: "default", Cancel: "cancel", Destructive: "destructive" }) }, "Alert");

// Shown to the user by the launcher; resolves true when confirmed.
function confirmAlert(options) {
  return sessionState().confirmations.ask(options);
}

module.exports = { Toast, showToast, showHUD, closeMainWindow, popToRoot, open, showInFinder, Clipboard, confirmAlert, Alert };
