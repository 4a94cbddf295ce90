/*
 * Remembers, per import ID, the summary, the preference labels and the last noted damage, with one
 * mutex guarding all three maps. The two loading methods look in the cache, run the caller's
 * loader on a miss and store what it gave.
 */
#include "StoreFeature/Import/RaycastImportMetadataCache.hpp"

namespace kestrovane {
namespace {

// Returns a copy made under the lock, so the caller's value is unaffected by later changes to the
// map. `lock` must be the mutex that guards `map`.
template <typename Value>
std::optional<Value> lookUp(std::mutex& lock, const std::map<std::string, Value>& map, const std::string& key) {
    const std::lock_guard guard(lock);
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional<Value>(found->second);
}

} // namespace

std::optional<StoreInstalledExtension> RaycastImportMetadataCache::cachedSummary(const std::string& importID) const {
    return lookUp(lock_, summaries_, importID);
}

std::optional<RaycastImportMetadataCache::PreferenceLabels>
RaycastImportMetadataCache::cachedPreferenceLabels(const std::string& importID) const {
    return lookUp(lock_, manifestPreferenceLabels_, importID);
}

void RaycastImportMetadataCache::storeSummary(const std::string& importID, StoreInstalledExtension summary) {
    const std::lock_guard guard(lock_);
    // A stored summary clears the noted damage, so the same reason counts as new if it comes up
    // again.
    notedDamage_.erase(importID);
    summaries_.insert_or_assign(importID, std::move(summary));
}

bool RaycastImportMetadataCache::noteDamage(const std::string& importID, const std::string& reason) {
    const std::lock_guard guard(lock_);
    // Answers true for a first or changed reason and false for a repeat, so a caller can report
    // each once. try_emplace leaves an existing reason in place, which the comparison needs.
    const auto [noted, isNew] = notedDamage_.try_emplace(importID, reason);
    if (isNew || noted->second == reason) {
        return isNew;
    }
    noted->second = reason;
    return true;
}

void RaycastImportMetadataCache::storePreferenceLabels(const std::string& importID, PreferenceLabels labels) {
    const std::lock_guard guard(lock_);
    manifestPreferenceLabels_.insert_or_assign(importID, std::move(labels));
}

void RaycastImportMetadataCache::removeSummary(const std::string& importID) {
    const std::lock_guard guard(lock_);
    summaries_.erase(importID);
}

void RaycastImportMetadataCache::removePreferenceLabels(const std::string& importID) {
    const std::lock_guard guard(lock_);
    manifestPreferenceLabels_.erase(importID);
}

std::optional<StoreInstalledExtension>
RaycastImportMetadataCache::summary(const std::string& importID,
                                    const std::function<std::optional<StoreInstalledExtension>()>& load) {
    if (auto cached = cachedSummary(importID)) {
        return cached;
    }
    // Runs without the lock, so a slow loader does not block other threads; two of them may load
    // the same ID, and the later store wins. An empty result is not cached, so the next call loads
    // again.
    auto loaded = load();
    if (loaded) {
        storeSummary(importID, *loaded);
    }
    return loaded;
}

RaycastImportMetadataCache::PreferenceLabels
RaycastImportMetadataCache::preferenceLabels(const std::string& importID,
                                             const std::function<PreferenceLabels()>& load) {
    if (auto cached = cachedPreferenceLabels(importID)) {
        return std::move(*cached);
    }
    auto loaded = load();
    // Labels are stored whatever the loader gave, even when empty, and stay until removed or
    // replaced.
    storePreferenceLabels(importID, loaded);
    return loaded;
}

} // namespace kestrovane
