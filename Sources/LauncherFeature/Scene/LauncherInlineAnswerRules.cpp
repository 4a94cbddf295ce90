/*
 * Decides which results may appear as the inline answer card, and flattens pasted text to one
 * line. The card rule goes by the command's category first, then by its content, title or id.
 * Categories that give no inline answer are listed by name instead of under a default, which lets
 * a compiler warn when a new one is added.
 */
#include "LauncherFeature/Scene/LauncherInlineAnswerRules.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "TranslationFeature/TranslationQueryParser.hpp"

namespace kestrovane {

bool qualifiesAsInlineResult(const LauncherCommand& command, std::string_view trimmedQuery) {
    const auto& content = command.content();
    switch (command.identity().category) {
    case CommandCategory::translation:
        // A translation command without translation content still qualifies while the query opens
        // with a trigger word.
        return content.translationContent() != nullptr || TranslationQueryParser::opensWithTriggerWord(trimmedQuery);
    case CommandCategory::calculator:
        // The query arrives trimmed, so the title is trimmed too before the two are compared
        // exactly.
        return text::trimmed(command.presentation().title) == trimmedQuery;
    case CommandCategory::weather:
        return content.weatherContent() != nullptr;
    case CommandCategory::tracking:
        return content.trackingContent() != nullptr && text::hasPrefix(command.id(), "tracking:");
    case CommandCategory::clipboard:
    case CommandCategory::suggestions:
    case CommandCategory::calendarEvents:
    case CommandCategory::applications:
    case CommandCategory::system:
    case CommandCategory::extensions:
    case CommandCategory::fileSearch:
        return false;
    }
    return false;
}

std::string collapsingNewlines(std::string_view text) {
    // One piece more than there are breaks; an empty piece between two breaks
    // continues their run.
    const auto pieces = text::splitLines(text);
    std::string collapsed(pieces.front());
    for (std::size_t index = 1; index < pieces.size(); ++index) {
        if (!pieces[index].empty()) {
            collapsed += ' ';
            collapsed += pieces[index];
        }
    }
    // A closing break has no text after it to bring a space, so it gets one here: "a" and "b",
    // each ended by a break, become "a b ".
    if (pieces.size() > 1 && pieces.back().empty()) {
        collapsed += ' ';
    }
    return collapsed;
}

} // namespace kestrovane
