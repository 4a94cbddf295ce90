/*
 * Turns an answer command into the value that a compact card draws. Both public functions share
 * one helper for the text and symbol, and differ in which card class supplies the caption and
 * action title. The result holds converted copies of the strings, so it does not depend on the
 * command afterwards.
 */
#include "LauncherFeature/Views/Cards/ResultCardProperties.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Calculator/CalculatorResultCard.hpp"
#include "LauncherFeature/Results/ColorResultCard.hpp"

namespace kestrovane {
namespace {

// The value is the command's accessory text and the leading symbol its icon's.
CompactResultCardValue cardProperties(const LauncherCommand& command, const std::string& caption,
                                      const std::string& actionTitle) {
    const auto& presentation = command.presentation();
    // The swatch is left out here and keeps its default black, which is what a calculator answer
    // carries. A colour answer overwrites it afterwards.
    return {.caption = QString::fromStdString(caption),
            .value = QString::fromStdString(presentation.accessory.text),
            .leadingSystemImage = QString::fromStdString(presentation.icon.systemImage),
            .actionTitle = QString::fromStdString(actionTitle)};
}

} // namespace

CompactResultCardValue colorResultCardProperties(const LauncherCommand& command) {
    auto properties = cardProperties(command, ColorResultCard::caption(command), ColorResultCard::actionTitle());
    properties.swatchColor = qColor(ColorResultCard::swatchColor(command));
    return properties;
}

CompactResultCardValue calculatorResultCardProperties(const LauncherCommand& command) {
    return cardProperties(command, CalculatorResultCard::caption(command), CalculatorResultCard::actionTitle(command));
}

} // namespace kestrovane
