#pragma once

#include "StoreFeature/StoreInstalledExtension.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace kestrovane {

// Per import id, the installed-extension record last read or written and the
// preference labels read from its manifest, so that nobody decodes
// "raycast-import.json" or re-reads "package.json" on every call. One object
// shared by every copy of the import service; lives as long as the process.
// Thread-safe: the lock covers one lookup or one store, never file access.
class RaycastImportMetadataCache {
public:
    using PreferenceLabels = std::map<std::string, std::string>;

    [[nodiscard]] std::optional<StoreInstalledExtension> cachedSummary(const std::string& importID) const;
    [[nodiscard]] std::optional<PreferenceLabels> cachedPreferenceLabels(const std::string& importID) const;

    void storeSummary(const std::string& importID, StoreInstalledExtension summary);
    void storePreferenceLabels(const std::string& importID, PreferenceLabels labels);
    void removeSummary(const std::string& importID);
    void removePreferenceLabels(const std::string& importID);

    // The cached record, else what `load` reads, stored when there is one: a
    // record that cannot be read is tried again on the next call.
    [[nodiscard]] std::optional<StoreInstalledExtension>
    summary(const std::string& importID, const std::function<std::optional<StoreInstalledExtension>()>& load);
    // True the first time `reason` is noted for the import since its record was last
    // stored, so a damaged record is logged once, not on every read.
    [[nodiscard]] bool noteDamage(const std::string& importID, const std::string& reason);
    // The cached labels, else what `load` reads, stored even when empty.
    [[nodiscard]] PreferenceLabels preferenceLabels(const std::string& importID,
                                                    const std::function<PreferenceLabels()>& load);

private:
    mutable std::mutex lock_;
    std::map<std::string, StoreInstalledExtension> summaries_;
    std::map<std::string, PreferenceLabels> manifestPreferenceLabels_;
    std::map<std::string, std::string> notedDamage_;
};

} // namespace kestrovane
