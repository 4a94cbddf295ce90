/*
 * Words the answer card by the command's symbol name. Both functions test the same three names,
 * which LauncherCalculatorCommandMapper assigns, so a symbol renamed there must be renamed here or
 * its card falls back to the generic texts.
 */
#include "LauncherFeature/Calculator/CalculatorResultCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane::CalculatorResultCard {

std::string caption(const LauncherCommand& command) {
    const auto& presentation = command.presentation();
    const auto& symbol = presentation.icon.systemImage;
    if (symbol == "function") {
        std::string expression;
        // Goes byte by byte, which is sound for UTF-8 because "*" and "/" never occur inside a
        // multibyte character. "12*3/4" becomes "12x3÷4 =".
        for (const char character : presentation.title) {
            if (character == '*') {
                expression += 'x';
            } else if (character == '/') {
                expression += "÷";
            } else {
                expression += character;
            }
        }
        return expression + " =";
    }
    if (symbol == "calendar") {
        return nonEmptyTrimmed(presentation.subtitle).value_or(presentation.title);
    }
    if (symbol == "clock") {
        return nonEmptyTrimmed(presentation.subtitle).value_or("Current Time");
    }
    // Colour answers end up here, as their "eyedropper.full" symbol matches none of the cases.
    return presentation.title;
}

std::string actionTitle(const LauncherCommand& command) {
    const auto& symbol = command.presentation().icon.systemImage;
    if (symbol == "function") {
        return "Copy Answer";
    }
    if (symbol == "calendar") {
        return "Copy Date";
    }
    if (symbol == "clock") {
        return "Copy Time";
    }
    return "Copy Result";
}

} // namespace kestrovane::CalculatorResultCard
