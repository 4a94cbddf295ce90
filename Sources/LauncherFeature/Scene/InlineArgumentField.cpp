/*
 * Works out the prompt and the sizes of an argument field, with the regular field's width as the
 * limit for a compact one.
 */
#include "LauncherFeature/Scene/InlineArgumentField.hpp"

#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane::InlineArgumentField {

std::string prompt(const LauncherInlineArgument& argument) {
    return nonEmptyTrimmed(argument.placeholder).value_or(argument.title);
}

Metrics metrics(bool compact) {
    if (compact) {
        return {.fontSize = 18, .horizontalPadding = 10, .width = 44, .height = 28};
    }
    return {.fontSize = 17, .horizontalPadding = 9, .width = 126, .height = 28};
}

double width(bool compact, double textWidth) {
    const auto own = metrics(compact);
    const double regularWidth = metrics(false).width;
    // Compact text 60 wide gives 60 + 2 * 10 = 80, and text 200 wide stops at 126. For a regular
    // field both bounds are 126. The max keeps the upper bound from falling below the lower, which
    // std::clamp requires.
    return std::clamp(textWidth + 2 * own.horizontalPadding, own.width, std::max(own.width, regularWidth));
}

Border border(bool isFocused) {
    return isFocused ? Border{.opacity = 0.72, .lineWidth = 1.5} : Border{};
}

} // namespace kestrovane::InlineArgumentField
