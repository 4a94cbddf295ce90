"use strict";

// Frecency: how often and how recently an item was chosen. Each visit adds one
// to a score that halves every `halfLifeMilliseconds` since the last visit.
const halfLifeMilliseconds = 10 * 24 * 60 * 60 * 1000;

function frecencyScore(entry, now) {
  if (!entry) {
    return 0;
  }
  const elapsed = Math.max(0, now - entry.lastVisited);
  return entry.frecency * 0.5 ** (elapsed / halfLifeMilliseconds);
}

function visited(entry, now) {
  return { lastVisited: now, frecency: frecencyScore(entry, now) + 1 };
}

// Visited items first, the higher score first; then the others, in their own
// order or as `sortUnvisited` orders them. Equal scores keep their order.
function frecencySorted(items, entries, keyOf, now, sortUnvisited) {
  const scored = items.map((item, index) => ({ item, index, score: frecencyScore(entries[keyOf(item)], now) }));
  const visitedItems = scored.filter(({ score }) => score > 0).sort((a, b) => b.score - a.score || a.index - b.index);
  const others = scored.filter(({ score }) => score === 0).map(({ item }) => item);
  return [...visitedItems.map(({ item }) => item), ...(sortUnvisited ? [...others].sort(sortUnvisited) : others)];
}

module.exports = { frecencyScore, visited, frecencySorted, halfLifeMilliseconds };
