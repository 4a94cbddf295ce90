"use strict";

const { Icon } = require("../api/names");
const { themed } = require("../rendering/iconFields");

// Icons made for a command: a site's favicon, and small SVG images of a
// name's initials or of progress, as data addresses.

// The site's own favicon: the launcher loads https images itself. Without a
// web address there is no site, so the fallback stands in.
function getFavicon(url, options = {}) {
  const fallback = options.fallback ?? Icon.Link;
  let site;
  try {
    site = new URL(String(url));
  } catch {
    return fallback;
  }
  if ((site.protocol !== "https:" && site.protocol !== "http:") || site.host === "") {
    return fallback;
  }
  const icon = { source: `https://${site.host}/favicon.ico`, fallback };
  if (options.mask) {
    icon.mask = options.mask;
  }
  return icon;
}

const namedColors = {
  primaryText: "#ffffff",
  secondaryText: "#a0a0a0",
  red: "#ff6363",
  orange: "#ff9f43",
  yellow: "#ffd23f",
  green: "#59d499",
  blue: "#56a8f5",
  purple: "#b07cf7",
  magenta: "#f06bd0",
};

function escapeXML(text) {
  return String(text).replace(/[<>&"']/g, (character) => `&#${character.charCodeAt(0)};`);
}

// An SVG colour from a colour of the interface or any CSS colour text.
function svgColor(color, fallback) {
  const value = themed(color);
  if (typeof value !== "string" || value === "") {
    return fallback;
  }
  return escapeXML(namedColors[value] ?? value);
}

function svgImage(body) {
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">${body}</svg>`;
  return `data:image/svg+xml,${encodeURIComponent(svg)}`;
}

const avatarColors = Object.values(namedColors).slice(2);

function initialsOf(name) {
  const words = String(name ?? "").trim().split(/\s+/).filter(Boolean);
  return words
    .slice(0, 2)
    .map((word) => Array.from(word)[0])
    .join("")
    .toLocaleUpperCase();
}

// A round image of the name's initials on a colour chosen by the name.
function getAvatarIcon(name, options = {}) {
  const text = String(name ?? "");
  const hash = [...text].reduce((sum, character) => (sum * 31 + character.codePointAt(0)) >>> 0, 7);
  const background = svgColor(options.background, avatarColors[hash % avatarColors.length]);
  const shade = options.gradient === false ? "" : '<circle cx="32" cy="32" r="32" fill="url(#shade)"/>';
  return svgImage(
    '<defs><linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0.2"/><stop offset="1" stop-color="#000" stop-opacity="0.15"/></linearGradient></defs>' +
      `<circle cx="32" cy="32" r="32" fill="${background}"/>${shade}` +
      `<text x="32" y="32" dy="0.35em" text-anchor="middle" font-family="sans-serif" font-size="26" font-weight="600" fill="#fff">${escapeXML(initialsOf(text))}</text>`,
  );
}

// A disc filled clockwise from the top by `progress` (0 to 1).
function getProgressIcon(progress, color, options = {}) {
  const share = Math.min(1, Math.max(0, Number(progress) || 0));
  const fill = svgColor(color, namedColors.red);
  const background = svgColor(options.background, "#ffffff");
  const opacity = Number.isFinite(options.backgroundOpacity) ? options.backgroundOpacity : 0.1;
  const track = `<circle cx="32" cy="32" r="30" fill="${background}" fill-opacity="${opacity}"/>`;
  if (share >= 1) {
    return svgImage(`${track}<circle cx="32" cy="32" r="30" fill="${fill}"/>`);
  }
  const angle = share * 2 * Math.PI;
  const x = (32 + 30 * Math.sin(angle)).toFixed(3);
  const y = (32 - 30 * Math.cos(angle)).toFixed(3);
  const wedge = share > 0 ? `<path d="M32 32 L32 2 A30 30 0 ${share > 0.5 ? 1 : 0} 1 ${x} ${y} Z" fill="${fill}"/>` : "";
  return svgImage(track + wedge);
}

module.exports = { getFavicon, getAvatarIcon, getProgressIcon };
