#include "LauncherFeature/Views/Cards/TranslationCardProperties.hpp"

#include "LauncherFeature/Translation/TranslationResultCards.hpp"

namespace kestrovane {
namespace {

QVariantMap pane(const std::string& value, const std::string& badge, bool isLoading, bool isError) {
    return {{QStringLiteral("value"), QString::fromStdString(value)},
            {QStringLiteral("badge"), QString::fromStdString(badge)},
            {QStringLiteral("isLoading"), isLoading},
            {QStringLiteral("isError"), isError}};
}

} // namespace

QVariantMap translationResultCardProperties(const LauncherCommand& command) {
    const auto content = TranslationResultCards::translationContent(command);
    return {{QStringLiteral("left"), pane(content.sourceText, content.sourceLanguageName, false, false)},
            {QStringLiteral("right"), pane(content.targetText, content.targetLanguageName, content.isLoading,
                                           content.errorMessage.has_value())}};
}

QVariantMap translationCompactResultCardProperties(const LauncherCommand& command) {
    return {{QStringLiteral("caption"), QString::fromStdString(TranslationResultCards::compactCaption(command))},
            {QStringLiteral("value"),
             QString::fromStdString(TranslationResultCards::translationContent(command).targetText)},
            {QStringLiteral("actionTitle"), QStringLiteral("Copy Translation")}};
}

} // namespace kestrovane
