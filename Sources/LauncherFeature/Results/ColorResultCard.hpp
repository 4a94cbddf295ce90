#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"

#include <string>

namespace kestrovane {

class LauncherCommand;

// The texts and swatch of the compact card that shows a colour answer or a clipboard
// entry holding a colour.
namespace ColorResultCard {

// The colour's name ("~" in front when only the nearest one) when it was typed as a
// name; else the title, " · " and the notation; the title alone without a colour.
[[nodiscard]] std::string caption(const LauncherCommand& command);

// The command's colour with its alpha; opaque black without one.
[[nodiscard]] SRGBColor swatchColor(const LauncherCommand& command);

// "Copy HEX", whatever notation the colour was typed in.
[[nodiscard]] std::string actionTitle();

} // namespace ColorResultCard

} // namespace kestrovane
