/*
 * Reads the caption and swatch from the command's colour interpretation, with a fallback for a
 * command that holds none.
 */
#include "LauncherFeature/Results/ColorResultCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

namespace kestrovane::ColorResultCard {

std::string caption(const LauncherCommand& command) {
    const auto& title = command.presentation().title;
    const auto* colour = command.content().colorInterpretation();
    // Null when the command holds no colour, so it is tested before a field is read.
    if (colour == nullptr) {
        return title;
    }
    if (colour->sourceFormatName == "Name") {
        return (colour->displayNameIsApproximate ? "~" : "") + colour->displayName;
    }
    // A title "#FF8800" with the format name "HEX" reads "#FF8800 · HEX".
    return title + " · " + colour->sourceFormatName;
}

SRGBColor swatchColor(const LauncherCommand& command) {
    const auto* colour = command.content().colorInterpretation();
    if (colour == nullptr) {
        return {0, 0, 0, 1};
    }
    return {colour->red, colour->green, colour->blue, colour->alpha};
}

std::string actionTitle() {
    return "Copy HEX";
}

} // namespace kestrovane::ColorResultCard
