/*
 * Picks the texts of a translation row by testing the state's cases in turn and returning at the
 * first match. The row depends on the two arguments alone. A state that is neither translated nor
 * failed falls through to the same row as no state at all.
 */
#include "LauncherFeature/Translation/LauncherTranslationSnapshot.hpp"

namespace kestrovane::LauncherTranslationSnapshotProjector {

LauncherTranslationSnapshot snapshot(const TranslationQuery& request,
                                     const std::optional<TranslationCommandState>& state) {
    if (state) {
        if (const auto* translated = state->as<TranslationCommandState::Translated>()) {
            // All four texts come from the response and none from the request, so a finished row
            // shows the language names the response carries.
            const auto& response = translated->response;
            return {.sourceText = response.sourceText,
                    .sourceLanguageName = response.sourceLanguageName,
                    .targetText = response.targetText,
                    .targetLanguageName = response.targetLanguageName,
                    .state = {LauncherTranslationSnapshotState::Translated{}}};
        }
        if (const auto* failed = state->as<TranslationCommandState::Failed>()) {
            // The message is stored twice, as the row's target text and inside the failed case.
            return {.sourceText = request.sourceText,
                    .sourceLanguageName = "Detected Language",
                    .targetText = failed->message,
                    .targetLanguageName = request.targetLanguageName,
                    .state = {LauncherTranslationSnapshotState::Failed{failed->message}}};
        }
    }
    // A request that names its source language shows that name while loading; "Detecting" stands
    // in only when it names none.
    return {.sourceText = request.sourceText,
            .sourceLanguageName = request.sourceLanguageName.value_or("Detecting"),
            .targetText = "Translating...",
            .targetLanguageName = request.targetLanguageName,
            .state = {LauncherTranslationSnapshotState::Translating{}}};
}

} // namespace kestrovane::LauncherTranslationSnapshotProjector
