/*
 * Builds the two forms of a translation answer, a paired card with source and target panes and a
 * compact card with one value. Both read the same translation content, so they show the same
 * target text.
 */
#include "LauncherFeature/Views/Cards/TranslationCardProperties.hpp"

#include "LauncherFeature/Translation/TranslationResultCards.hpp"

namespace kestrovane {

TranslationResultCardValue translationResultCardProperties(const LauncherCommand& command) {
    const auto content = TranslationResultCards::translationContent(command);
    // The source pane keeps its loading and error flags false; only the translation can be pending
    // or failed. The error message itself is reduced to a flag.
    return {.left = {.value = QString::fromStdString(content.sourceText),
                     .badge = QString::fromStdString(content.sourceLanguageName)},
            .right = {.value = QString::fromStdString(content.targetText),
                      .badge = QString::fromStdString(content.targetLanguageName),
                      .isLoading = content.isLoading,
                      .isError = content.errorMessage.has_value()}};
}

CompactResultCardValue translationCompactResultCardProperties(const LauncherCommand& command) {
    // No leading symbol or swatch is set, so those keep their defaults.
    return {.caption = QString::fromStdString(TranslationResultCards::compactCaption(command)),
            .value = QString::fromStdString(TranslationResultCards::translationContent(command).targetText),
            .actionTitle = QStringLiteral("Copy Translation")};
}

} // namespace kestrovane
