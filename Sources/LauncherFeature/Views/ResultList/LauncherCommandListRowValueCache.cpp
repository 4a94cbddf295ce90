#include "LauncherFeature/Views/ResultList/LauncherCommandListRowValueCache.hpp"

namespace kestrovane {

LauncherCommandListRowValueCache::Values&
LauncherCommandListRowValueCache::values(const LauncherCommand& command, CommandIconPresentationContext context,
                                         LauncherCommandRowChoice::View view, const Make& make) {
    const auto isCurrent = [&](const Entry& entry) {
        return entry.context == context && entry.view == view && entry.command == command;
    };
    if (const auto shown = current_.find(command.id()); shown != current_.end() && isCurrent(shown->second)) {
        return shown->second.values;
    }
    if (const auto kept = previous_.find(command.id()); kept != previous_.end() && isCurrent(kept->second)) {
        auto entry = previous_.extract(kept);
        return current_.insert_or_assign(command.id(), std::move(entry.mapped())).first->second.values;
    }
    return current_.insert_or_assign(command.id(), Entry{command, context, view, make()}).first->second.values;
}

void LauncherCommandListRowValueCache::finishSnapshot() {
    previous_ = std::move(current_);
    current_.clear();
}

} // namespace kestrovane
