#pragma once

#include <optional>
#include <string_view>

namespace kestrovane {

class LauncherTextMeasurer;

// What the query field's caret observer reports to the input row: the caret's x
// from the query area's leading edge, or -1 when there is none to show.
namespace SearchCaretObserver {

// The measured end of the text plus 1; -1 for empty text.
[[nodiscard]] double fallbackCaretX(const LauncherTextMeasurer& measurer, std::string_view text);

// `caretX` is the caret's x in the query area's coordinates, none while the field
// editor has no caret. An inactive field reports -1, a caret position that is not
// finite the fallback, a caret left of the area 0.
[[nodiscard]] double reportedCaretX(bool isActive, std::optional<double> caretX, const LauncherTextMeasurer& measurer,
                                    std::string_view text);

} // namespace SearchCaretObserver

} // namespace kestrovane
