/*
 * Keeps built row values for two generations, the current and the previous, plus a short list of
 * recently used icon values. A lookup tries the current generation, then moves a match over from
 * the previous one, and builds only when both fail. finishSnapshot ends a generation, so an entry
 * not looked up between two such calls is dropped.
 */
#include "LauncherFeature/Views/ResultList/LauncherCommandListRowValueCache.hpp"

#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

// Enough for the icons of a screenful of rows; a search does not keep stale ones long.
constexpr std::size_t keptIconCount = 32;

} // namespace

LauncherCommandListRowValueCache::Values&
LauncherCommandListRowValueCache::values(const LauncherCommand& command, CommandIconPresentationContext context,
                                         const std::optional<AnswerCardKind>& card, const Make& make) {
    // The id only finds the entry; a command that changed under the same id fails this test and
    // its entry is overwritten.
    const auto isCurrent = [&](const Entry& entry) {
        return entry.context == context && entry.card == card && entry.command == command;
    };
    if (const auto shown = current_.find(command.id()); shown != current_.end() && isCurrent(shown->second)) {
        return shown->second.values;
    }
    if (const auto kept = previous_.find(command.id()); kept != previous_.end() && isCurrent(kept->second)) {
        // The values are moved, not rebuilt, so the variants handed out stay the very same ones,
        // including accessories filled in earlier.
        auto entry = previous_.extract(kept);
        return current_.insert_or_assign(command.id(), std::move(entry.mapped())).first->second.values;
    }
    return current_.insert_or_assign(command.id(), Entry{command, context, card, make()}).first->second.values;
}

void LauncherCommandListRowValueCache::finishSnapshot() {
    previous_ = std::move(current_);
    current_.clear();
}

QVariant LauncherCommandListRowValueCache::iconProperties(const CommandIconKinds& kinds) {
    auto found = std::ranges::find(icons_, kinds, &std::pair<CommandIconKinds, QVariant>::first);
    if (found == icons_.end()) {
        // The list is ordered by last use, so the entry dropped at the limit is the one unused for
        // longest.
        if (icons_.size() == keptIconCount) {
            icons_.pop_back();
        }
        icons_.insert(icons_.begin(), {kinds, QVariant::fromValue(commandIconProperties(kinds))});
        return icons_.front().second;
    }
    // Moves the found icon to the front and shifts those before it back by one: A, B, C with C
    // found becomes C, A, B.
    std::rotate(icons_.begin(), found, found + 1);
    return icons_.front().second;
}

} // namespace kestrovane
