/*
 * Derives how an inline answer and the results folded behind it are drawn: hint text, swatch, card
 * kind and icon layout. The functions are stateless and read only their arguments.
 */
#include "LauncherFeature/Scene/SearchChrome.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <algorithm>

namespace kestrovane {

std::string SearchInlineResultHint::hintText(const LauncherCommand& command) {
    const auto& presentation = command.presentation();
    // The colour test comes first, so a colour answer gets no "=" even if it carries the function
    // icon.
    if (!command.content().colorInterpretation() && presentation.icon.systemImage == "function") {
        return "=" + presentation.accessory.text;
    }
    return presentation.accessory.text;
}

std::optional<ColorComponents> SearchInlineResultHint::swatchColor(const LauncherCommand& command) {
    const auto* colour = command.content().colorInterpretation();
    if (!colour) {
        return std::nullopt;
    }
    return ColorComponents{colour->red, colour->green, colour->blue, colour->alpha};
}

AnswerCardKind SearchSurfaceResultCard::kind(const LauncherCommand& command) {
    switch (command.identity().category) {
    case CommandCategory::weather:
        return AnswerCardKind::weather;
    case CommandCategory::translation:
        return AnswerCardKind::translation;
    // These categories do not settle the card, so the content decides below. Listing them instead
    // of using a default lets the compiler warn about a category added later.
    case CommandCategory::calculator:
    case CommandCategory::tracking:
    case CommandCategory::clipboard:
    case CommandCategory::suggestions:
    case CommandCategory::calendarEvents:
    case CommandCategory::applications:
    case CommandCategory::system:
    case CommandCategory::extensions:
    case CommandCategory::fileSearch:
        break;
    }
    if (command.content().trackingContent()) {
        return AnswerCardKind::tracking;
    }
    // A colour answer, or a clipboard entry holding a colour.
    return command.content().colorInterpretation() ? AnswerCardKind::color : AnswerCardKind::calculator;
}

// No commands give 0 icons, one gives 1, and five still give 2.
std::size_t SearchShowResultsIcon::iconCount(std::size_t commandCount) {
    return std::min<std::size_t>(commandCount, 2);
}

double SearchShowResultsIcon::frameWidth(std::size_t commandCount) {
    return commandCount < 2 ? 20 : 30;
}

// Of two commands, positions 0 and 1 get 2 and 1. Converting before subtracting avoids unsigned
// wraparound should the position exceed the count.
double SearchShowResultsIcon::zIndex(std::size_t position, std::size_t commandCount) {
    return static_cast<double>(commandCount) - static_cast<double>(position);
}

} // namespace kestrovane
