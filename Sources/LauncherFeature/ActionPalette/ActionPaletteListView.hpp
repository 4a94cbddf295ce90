#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace kestrovane {

struct LauncherAction;

// The palette's scrolling list: where dividers go between groups of related
// actions, and how tall the list is.
namespace ActionPaletteListView {

inline constexpr double rowHeight = 38;
// A divider with its padding above and below.
inline constexpr double dividerHeight = 10;

// 0 for opening actions, 1 for copying and other secondary actions, 2 for media
// transport and removing; the first matching rule wins, so "default:copy-image" is 0.
[[nodiscard]] int group(std::string_view actionID);
// Never above the first row; above a row that starts a section or changes group.
[[nodiscard]] bool showsDivider(std::span<const LauncherAction> actions, std::size_t position);
[[nodiscard]] std::size_t dividerCount(std::span<const LauncherAction> actions);
// How tall `rows` rows and `dividers` dividers stack; a row's top is the stack above it.
[[nodiscard]] double stackHeight(std::size_t rows, std::size_t dividers);
// The content's height, at least one row, within max(maximumHeight - 76, 38).
[[nodiscard]] double listHeight(std::span<const LauncherAction> actions, double maximumHeight);

} // namespace ActionPaletteListView

} // namespace kestrovane
