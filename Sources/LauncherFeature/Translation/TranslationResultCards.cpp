/*
 * Derives the texts of the translation cards from a launcher command. The caption is built on the
 * same content as the paired card, so both fall back alike when the command carries no translation
 * content. In that case the row's title and accessory text stand in for the source and target
 * texts.
 */
#include "LauncherFeature/Translation/TranslationResultCards.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <string_view>

namespace kestrovane::TranslationResultCards {
namespace {

// One pass from the start, as a literal replacement does.
std::string removingAll(std::string_view text, std::string_view piece) {
    // Removing "Translate to " from "Translate to Spanish" matches at 0, moves the start to 13 and
    // appends "Spanish". The piece must not be empty, as the start would then never advance. Text
    // joined by a removal is not searched again: "aabb" without "ab" gives "ab".
    std::string result;
    std::size_t start = 0;
    for (auto found = text.find(piece); found != std::string_view::npos; found = text.find(piece, start)) {
        result.append(text.substr(start, found - start));
        start = found + piece.size();
    }
    return result.append(text.substr(start));
}

} // namespace

LauncherTranslationContent translationContent(const LauncherCommand& command) {
    if (const auto* content = command.content().as<LauncherTranslationContent>()) {
        return *content;
    }
    const auto& presentation = command.presentation();
    return {.sourceText = presentation.title,
            .sourceLanguageName = "Detecting",
            .targetText = presentation.accessory.text,
            .targetLanguageName = removingAll(presentation.subtitle, "Translate to "),
            .isLoading = true,
            .errorMessage = std::nullopt};
}

std::string compactCaption(const LauncherCommand& command) {
    const auto content = translationContent(command);
    // A source text that is blank after trimming gives way to the title, which is used as it
    // stands.
    const auto source = nonEmptyTrimmed(content.sourceText).value_or(command.presentation().title);
    const auto target = nonEmptyTrimmed(content.targetLanguageName).value_or("Translation");
    return source + " → " + target;
}

} // namespace kestrovane::TranslationResultCards
