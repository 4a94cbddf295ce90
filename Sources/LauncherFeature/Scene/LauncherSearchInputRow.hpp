#pragma once

#include "KestrovaneCommandKit/SelectionSource.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class LauncherCommand;
class LauncherTextMeasurer;
struct LauncherInlineArgument;

// The rules of the query row: where the caret glow and the answer hint sit, what
// each argument field shows and where focus goes when the arguments change.
namespace LauncherSearchInputRow {

// Where focus goes after the selected command or its arguments changed.
struct FocusTarget {
    // None: the query field, focused at once. Otherwise this argument's field,
    // focused on the next main-loop turn with the query field unfocused.
    std::optional<std::string> argumentID{};

    bool operator==(const FocusTarget&) const = default;
};

// A tracking answer shows no hint: the context surface shows it.
[[nodiscard]] bool showsHint(const std::optional<LauncherCommand>& hintCommand);
// The hint's leading edge: 5 points after the measured query, wherever the caret is.
[[nodiscard]] double hintOffset(const LauncherTextMeasurer& measurer, std::string_view query);
// The hint's width in a query area `areaWidth` wide, from its leading edge and its
// own width: cut at the area's end, and 0 (not drawn) where less than 44 points are
// left, too little for a value and its "…".
[[nodiscard]] double hintWidth(double areaWidth, double hintOffset, double naturalWidth);
// The caret glow's x: 1 point left of the reported caret, or the end of the
// measured text while no caret is reported (`searchCaretX` below 0).
[[nodiscard]] double glowX(const LauncherTextMeasurer& measurer, double searchCaretX, std::string_view query);
// How far the placeholder starts in from the field's leading edge: past the caret of
// an empty query (2 points wide at the edge) and the two brighter rings of its glow
// (6 points further), so the caret never covers the placeholder's first letter.
inline constexpr double placeholderInset = 8;
// The stored value, else the argument's default, else empty.
[[nodiscard]] std::string argumentValue(const LauncherInlineArgument& argument,
                                        const std::map<std::string, std::string>& values);
// None leaves focus where it is: only a keyboard selection moves it into an
// argument field, and a command without arguments always gives it to the query.
[[nodiscard]] std::optional<FocusTarget> focusTarget(const std::vector<LauncherInlineArgument>& arguments,
                                                     const std::map<std::string, std::string>& values,
                                                     SelectionSource selectionSource);
// The field Tab (or Shift+Tab, `backward`) moves to from `focusedArgumentID` (none: the
// query field) along the query and the argument fields; none past the last field or
// before the query, where Tab does what it does elsewhere.
[[nodiscard]] std::optional<FocusTarget> fieldAfter(const std::vector<LauncherInlineArgument>& arguments,
                                                    const std::optional<std::string>& focusedArgumentID, bool backward);

} // namespace LauncherSearchInputRow

} // namespace kestrovane
