#include "LauncherFeature/Scene/LauncherInlineAnswerRules.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

bool qualifiesAsInlineResult(const LauncherCommand& command, std::string_view trimmedQuery) {
    const auto& content = command.content();
    switch (command.identity().category) {
    case CommandCategory::translation: {
        if (content.translationContent()) {
            return true;
        }
        const auto query = text::lowercased(trimmedQuery);
        return text::hasPrefix(query, "translate ") || text::hasPrefix(query, "traducir ");
    }
    case CommandCategory::calculator:
        return text::trimmed(command.presentation().title) == trimmedQuery;
    case CommandCategory::weather:
        return content.weatherContent() != nullptr;
    case CommandCategory::tracking:
        return content.trackingContent() != nullptr && text::hasPrefix(command.id(), "tracking:");
    default:
        return false;
    }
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
    if (pieces.size() > 1 && pieces.back().empty()) {
        collapsed += ' ';
    }
    return collapsed;
}

} // namespace kestrovane
