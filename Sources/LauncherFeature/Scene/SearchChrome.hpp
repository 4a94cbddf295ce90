#pragma once

#include "KestrovaneColor/ColorComponents.hpp"
#include "LauncherFeature/Results/AnswerCardKind.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace kestrovane {

class LauncherCommand;

// The inline answer's short value written after the typed query.
namespace SearchInlineResultHint {

// A calculator answer reads "=" and its value; every other answer, a colour one
// included, its accessory text.
[[nodiscard]] std::string hintText(const LauncherCommand& command);
// The answer's colour, shown as a swatch before the text: a colour answer's, or that
// of a clipboard entry holding one; none for every other answer.
[[nodiscard]] std::optional<ColorComponents> swatchColor(const LauncherCommand& command);

} // namespace SearchInlineResultHint

// The card under the query that shows the inline answer in full.
namespace SearchSurfaceResultCard {

// By category first, so a weather or translation command gets its card whatever
// its content.
[[nodiscard]] AnswerCardKind kind(const LauncherCommand& command);

} // namespace SearchSurfaceResultCard

// The overlapping icons of the results folded behind an inline answer.
namespace SearchShowResultsIcon {

inline constexpr double frameHeight = 22;

[[nodiscard]] std::size_t iconCount(std::size_t commandCount);
// 20 wide for fewer than two icons, else 30.
[[nodiscard]] double frameWidth(std::size_t commandCount);
// The first icon lies on top.
[[nodiscard]] double zIndex(std::size_t position, std::size_t commandCount);

} // namespace SearchShowResultsIcon

} // namespace kestrovane
