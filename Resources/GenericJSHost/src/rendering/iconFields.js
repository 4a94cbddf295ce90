"use strict";

const path = require("node:path");

// The launcher's panel is dark: where an image or colour has a light and a dark
// form, the dark one is shown.
function themed(value) {
  if (value !== null && typeof value === "object" && ("dark" in value || "light" in value)) {
    return value.dark ?? value.light;
  }
  return value;
}

function colorName(color) {
  const value = themed(color);
  return typeof value === "string" && value !== "" ? value : undefined;
}

const imageFile = /\.(png|jpe?g|gif|svg|webp|ico|bmp|tiff?)$/i;

// An image source as the launcher reads it: web addresses and absolute paths
// as given, a file of the extension's assets as its path, anything else as an
// icon name.
function sourceText(source, assetsPath) {
  const value = themed(source);
  if (typeof value !== "string" || value === "") {
    return undefined;
  }
  if (/^https?:\/\//i.test(value) || value.startsWith("/")) {
    return value;
  }
  if (assetsPath && imageFile.test(value) && !value.split(/[\\/]/).includes("..")) {
    return path.join(assetsPath, value);
  }
  return value;
}

// The "icon", "iconFallback", "iconTint" and "iconMask" members of an image;
// an empty object when there is no image.
function iconFields(image, assetsPath) {
  if (image === undefined || image === null || image === false) {
    return {};
  }
  if (typeof image === "string" || "light" in image || "dark" in image) {
    const icon = sourceText(image, assetsPath);
    return icon === undefined ? {} : { icon };
  }
  if (typeof image.fileIcon === "string") {
    return { icon: image.fileIcon };
  }
  const fields = {};
  const icon = sourceText(image.source, assetsPath);
  if (icon !== undefined) {
    fields.icon = icon;
  }
  const fallback = sourceText(image.fallback, assetsPath);
  if (fallback !== undefined) {
    fields.iconFallback = fallback;
  }
  const tint = colorName(image.tintColor);
  if (tint !== undefined) {
    fields.iconTint = tint;
  }
  if (typeof image.mask === "string") {
    fields.iconMask = image.mask;
  }
  return fields;
}

module.exports = { iconFields, colorName, themed };
