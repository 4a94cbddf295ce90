/*
 * Keeps the bookkeeping behind scope navigation: a stack of snapshots, one active load id and a
 * bounded command cache. Starting a load overwrites the previous id, so a late answer is
 * recognised by its id no longer matching. The cache is a map plus a separate list of keys in
 * order of use, and both must hold the same keys.
 */
#include "LauncherFeature/Navigation/LauncherCommandScopeNavigationState.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"

#include <algorithm>

namespace kestrovane {

LauncherCommandScopeNavigationState::LauncherCommandScopeNavigationState(int cacheLimit)
    : cacheLimit(std::max(cacheLimit, 0)) {}

std::string LauncherCommandScopeNavigationState::cacheKey(const StoreExtensionCommandRequest& request) {
    constexpr char unitSeparator = '\x1F';
    // Import "a", command "b" and query " x " give "a", "b" and "x" with separators between them.
    // A missing query and a blank one share a key.
    return request.importID + unitSeparator + request.commandID + unitSeparator +
           text::trimmed(request.query.value_or(""));
}

std::optional<LauncherCommandScopeSnapshot> LauncherCommandScopeNavigationState::popSnapshot() {
    if (backStack.empty()) {
        return std::nullopt;
    }
    auto snapshot = std::move(backStack.back());
    backStack.pop_back();
    return snapshot;
}

std::string LauncherCommandScopeNavigationState::beginLoad() {
    activeLoadID = makeUuidString();
    return *activeLoadID;
}

bool LauncherCommandScopeNavigationState::isActiveLoad(const std::string& id) const {
    return activeLoadID == id;
}

bool LauncherCommandScopeNavigationState::finishLoad(const std::string& id) {
    // A superseded load gets false here and leaves the newer load's id in place.
    if (activeLoadID != id) {
        return false;
    }
    activeLoadID.reset();
    return true;
}

std::optional<std::vector<LauncherCommand>>
LauncherCommandScopeNavigationState::cachedCommands(const StoreExtensionCommandRequest& request) {
    const auto key = cacheKey(request);
    const auto entry = cachedCommandsByKey.find(key);
    if (entry == cachedCommandsByKey.end()) {
        return std::nullopt;
    }
    touch(key);
    return entry->second;
}

void LauncherCommandScopeNavigationState::cacheCommands(std::vector<LauncherCommand> commands,
                                                        const StoreExtensionCommandRequest& request) {
    const auto key = cacheKey(request);
    cachedCommandsByKey.insert_or_assign(key, std::move(commands));
    touch(key);
    // The new key was just moved to the back, so older ones go first: with a limit of 2, caching
    // A, B and C drops A. With a limit of 0 the new entry itself is dropped at once.
    while (cacheKeysInLRUOrder.size() > static_cast<std::size_t>(cacheLimit)) {
        cachedCommandsByKey.erase(cacheKeysInLRUOrder.front());
        cacheKeysInLRUOrder.erase(cacheKeysInLRUOrder.begin());
    }
}

void LauncherCommandScopeNavigationState::touch(const std::string& key) {
    // Removing the old position first keeps each key in the list once; a duplicate would make
    // eviction drop an entry still in use.
    std::erase(cacheKeysInLRUOrder, key);
    cacheKeysInLRUOrder.push_back(key);
}

} // namespace kestrovane
