/*
 * Filters actions by plain containment: each action's visible words are joined into one search
 * form, and every query token must occur in it. Nothing is scored or reordered.
 */
#include "LauncherFeature/Search/ActionScorer.hpp"

#include "KestrovaneCommandKit/LauncherCommandSearchIndex.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"

#include <algorithm>

namespace kestrovane::ActionScorer {
namespace {

// The spaces keep the end of one field from running into the start of the next and matching as one
// word. An action without a shortcut adds nothing.
std::string searchText(const LauncherAction& action) {
    const auto shortcutWords = action.shortcut ? action.shortcut->displayText() : std::string();
    return LauncherCommandSearchIndex::searchForm(action.title + " " + action.subtitle + " " + shortcutWords);
}

} // namespace

std::vector<LauncherAction> filter(const std::vector<LauncherAction>& actions, std::string_view query) {
    const auto tokens = LauncherTextNormalizer::queryTokens(query);
    if (tokens.empty()) {
        return actions;
    }
    std::vector<LauncherAction> kept;
    for (const auto& action : actions) {
        const auto text = searchText(action);
        // Tokens may match in different fields and in any sequence, one in the title and another
        // in the subtitle.
        if (std::all_of(tokens.begin(), tokens.end(),
                        [&](const std::string& token) { return text::contains(text, token); })) {
            kept.push_back(action);
        }
    }
    return kept;
}

} // namespace kestrovane::ActionScorer
