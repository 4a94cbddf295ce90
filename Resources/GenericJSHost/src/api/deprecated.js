"use strict";

const { Action, ActionPanel, List } = require("./components");
const { Toast, Clipboard } = require("./feedback");
const { LocalStorage } = require("./storage");
const { Image } = require("./names");
const { getPreferenceValues } = require("./environment");

// Older names of the interface that stand for exactly what a current name
// does; commands written before the current names still use them.
const deprecatedNames = {
  ToastStyle: Toast.Style,
  ImageMask: Image.Mask,
  ActionPanelItem: Action,
  ActionPanelSection: ActionPanel.Section,
  ActionPanelSubmenu: ActionPanel.Submenu,
  CopyToClipboardAction: Action.CopyToClipboard,
  OpenAction: Action.Open,
  OpenInBrowserAction: Action.OpenInBrowser,
  OpenWithAction: Action.OpenWith,
  PasteAction: Action.Paste,
  PushAction: Action.Push,
  ShowInFinderAction: Action.ShowInFinder,
  SubmitFormAction: Action.SubmitForm,
  ListItem: List.Item,
  ListSection: List.Section,
  copyTextToClipboard: Clipboard.copy,
  pasteText: Clipboard.paste,
  allLocalStorageItems: LocalStorage.allItems,
  getLocalStorageItem: LocalStorage.getItem,
  setLocalStorageItem: LocalStorage.setItem,
  removeLocalStorageItem: LocalStorage.removeItem,
  clearLocalStorage: LocalStorage.clear,
};

// The older `preferences`: each preference by name with its value, read when
// the command reads it.
function definePreferences(target) {
  Object.defineProperty(target, "preferences", {
    enumerable: true,
    get: () => Object.fromEntries(Object.entries(getPreferenceValues()).map(([name, value]) => [name, { name, value }])),
  });
  return target;
}

module.exports = { deprecatedNames, definePreferences };
