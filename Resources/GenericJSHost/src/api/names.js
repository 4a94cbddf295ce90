"use strict";

// Icon names: each one's letters are what the launcher looks its symbol up by.
const iconNames = [
  "Globe", "HardDrive", "StackedBars", "Download", "Upload", "Phone", "Video", "Livestream", "Link", "Plus",
  "CheckCircle", "Checkmark", "XMarkCircle", "Clock", "Hourglass", "Dot", "Circle", "CircleProgress", "Lock",
  "Play", "Stop", "Trash", "Gear", "Eye", "EyeDisabled", "ArrowClockwise", "RotateAntiClockwise", "CopyClipboard",
  "Document", "Folder", "Terminal", "Code", "Info", "ExclamationMark", "Paperclip", "Person", "List", "Sidebar",
  "Binoculars", "Bug", "Bookmark", "Bubble", "NewDocument",
];

function kebabCase(name) {
  return name.replace(/([a-z0-9])([A-Z])/g, "$1-$2").replace(/([A-Z])([A-Z][a-z])/g, "$1-$2").toLowerCase();
}

// Names outside the list still give a name, which the launcher shows with the
// symbol of the item's kind.
const Icon = new Proxy(Object.fromEntries(iconNames.map((name) => [name, kebabCase(name)])), {
  get: (known, name) => (typeof name === "string" ? (known[name] ?? kebabCase(name)) : undefined),
});

const Color = Object.freeze({
  PrimaryText: "primaryText",
  SecondaryText: "secondaryText",
  Red: "red",
  Orange: "orange",
  Yellow: "yellow",
  Green: "green",
  Blue: "blue",
  Purple: "purple",
  Magenta: "magenta",
});

const Image = { Mask: Object.freeze({ Circle: "circle", RoundedRectangle: "roundedRectangle" }) };

const Keyboard = {
  Shortcut: {
    Common: Object.freeze({
      Copy: { modifiers: ["cmd", "shift"], key: "c" },
      CopyName: { modifiers: ["cmd", "shift"], key: "." },
      CopyPath: { modifiers: ["cmd", "shift"], key: "," },
      Duplicate: { modifiers: ["cmd"], key: "d" },
      Edit: { modifiers: ["cmd"], key: "e" },
      MoveDown: { modifiers: ["cmd", "shift"], key: "arrowDown" },
      MoveUp: { modifiers: ["cmd", "shift"], key: "arrowUp" },
      New: { modifiers: ["cmd"], key: "n" },
      Open: { modifiers: ["cmd"], key: "o" },
      OpenWith: { modifiers: ["cmd", "shift"], key: "o" },
      Pin: { modifiers: ["cmd", "shift"], key: "p" },
      Refresh: { modifiers: ["cmd"], key: "r" },
      Remove: { modifiers: ["ctrl"], key: "x" },
      RemoveAll: { modifiers: ["ctrl", "shift"], key: "x" },
      ToggleQuickLook: { modifiers: ["cmd"], key: "y" },
    }),
  },
};

module.exports = { Icon, Color, Image, Keyboard };
