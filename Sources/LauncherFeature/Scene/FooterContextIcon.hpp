#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "LauncherFeature/Scene/LauncherTextMeasurer.hpp"

#include <string>

namespace kestrovane {

class LauncherCommand;

// The small icon of the command the footer describes.
namespace FooterContextIcon {

// The symbol drawn on the tile while no image is loaded.
struct SymbolStyle {
    LauncherFontWeight weight = LauncherFontWeight::semibold;
    IconColor color{};
    double shadowOpacity = 0; // black; only tinted icons cast a visible shadow

    bool operator==(const SymbolStyle&) const = default;
};

// The command id, U+001F, then the icon's local path, else the path of the
// application the command launches, else nothing. A new key reloads the image.
[[nodiscard]] std::string iconLoadKey(const LauncherCommand& command);
[[nodiscard]] SystemColor fallbackTint(CommandCategory category);
// The schedule's purple, else the tint's tile, else a faint wash of the fallback tint.
[[nodiscard]] IconGradient tileGradient(const LauncherCommand& command);
[[nodiscard]] SymbolStyle symbolStyle(const LauncherCommand& command);

} // namespace FooterContextIcon

// The status chip of a run in the footer, 18 by 18 points.
namespace ExecutionFeedbackIndicator {

enum class Chip {
    progressIndicator, // size 15
    successDot,        // green, 8 by 8, glowing
    failureSymbol,     // "exclamationmark.circle.fill", 15 points, semibold, red
};

[[nodiscard]] Chip chip(CommandExecutionFeedback::Phase phase);

} // namespace ExecutionFeedbackIndicator

} // namespace kestrovane
