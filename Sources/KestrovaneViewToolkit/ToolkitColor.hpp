#pragma once

#include "KestrovaneColor/ColorComponents.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"

#include <QColor>

#include <optional>

namespace kestrovane {

// The colour as the launcher's dark panel draws it, for Qt.
[[nodiscard]] QColor qColor(const IconColor& colour);
[[nodiscard]] QColor qColor(const SRGBColor& colour);
[[nodiscard]] QColor qColor(const ColorComponents& colour);
// White and black at the given opacity.
[[nodiscard]] QColor whiteWithOpacity(double opacity);
[[nodiscard]] QColor blackWithOpacity(double opacity);
// The colour with its own opacity scaled by `opacity`.
[[nodiscard]] QColor fadedColor(QColor colour, double opacity);
// The tint's colour, or the secondary text colour for no tint.
[[nodiscard]] QColor tintColor(const std::optional<CommandIconTint>& tint);

} // namespace kestrovane
