#pragma once

#include "LauncherFeature/Navigation/LauncherCommandScopeSnapshot.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The back stack of command scopes, the identity of the scope load in flight and
// a small least-recently-used cache of imported-extension command lists. The
// cache outlives closing and leaving scopes.
struct LauncherCommandScopeNavigationState {
    static constexpr int defaultCacheLimit = 24;

    std::vector<LauncherCommandScopeSnapshot> backStack; // oldest first
    std::optional<std::string> activeLoadID;
    std::map<std::string, std::vector<LauncherCommand>> cachedCommandsByKey;
    std::vector<std::string> cacheKeysInLRUOrder; // least recently used first
    int cacheLimit = defaultCacheLimit;

    // A negative limit counts as 0, which caches nothing.
    explicit LauncherCommandScopeNavigationState(int cacheLimit = defaultCacheLimit);

    // The importID, commandID and trimmed query joined by U+001F: requests that
    // differ only in report path, source, context or surrounding white space share an entry.
    [[nodiscard]] static std::string cacheKey(const StoreExtensionCommandRequest& request);

    std::optional<LauncherCommandScopeSnapshot> popSnapshot();
    std::string beginLoad();
    [[nodiscard]] bool isActiveLoad(const std::string& id) const;
    // Clears the active load when it is `id`; answers whether it was.
    bool finishLoad(const std::string& id);

    // A hit also makes the entry the most recently used.
    std::optional<std::vector<LauncherCommand>> cachedCommands(const StoreExtensionCommandRequest& request);
    void cacheCommands(std::vector<LauncherCommand> commands, const StoreExtensionCommandRequest& request);

    bool operator==(const LauncherCommandScopeNavigationState&) const = default;

private:
    void touch(const std::string& key);
};

} // namespace kestrovane
