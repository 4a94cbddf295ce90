#include "LauncherFeature/Views/Cards/ResultCardProperties.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Calculator/CalculatorResultCard.hpp"
#include "LauncherFeature/Results/ColorResultCard.hpp"

namespace kestrovane {
namespace {

// The value is the command's accessory text and the leading symbol its icon's.
QVariantMap cardProperties(const LauncherCommand& command, const std::string& caption, const std::string& actionTitle) {
    const auto& presentation = command.presentation();
    return {{QStringLiteral("caption"), QString::fromStdString(caption)},
            {QStringLiteral("value"), QString::fromStdString(presentation.accessory.text)},
            {QStringLiteral("leadingSystemImage"), QString::fromStdString(presentation.icon.systemImage)},
            {QStringLiteral("actionTitle"), QString::fromStdString(actionTitle)}};
}

} // namespace

QVariantMap colorResultCardProperties(const LauncherCommand& command) {
    auto properties = cardProperties(command, ColorResultCard::caption(command), ColorResultCard::actionTitle());
    properties.insert(QStringLiteral("swatchColor"), qColor(ColorResultCard::swatchColor(command)));
    return properties;
}

QVariantMap calculatorResultCardProperties(const LauncherCommand& command) {
    return cardProperties(command, CalculatorResultCard::caption(command), CalculatorResultCard::actionTitle(command));
}

} // namespace kestrovane
