#include "LauncherFeature/Search/QueryHistoryStore.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {

QueryHistoryStore::QueryHistoryStore(UserDefaultsStore& defaults) : defaults_(defaults) {
    load();
}

void QueryHistoryStore::record(std::string_view query) {
    auto trimmedQuery = text::trimmed(query);
    if (trimmedQuery.empty()) {
        return;
    }
    std::erase_if(values_, [&](const std::string& entry) {
        return text::localizedCaseInsensitiveCompare(entry, trimmedQuery) == 0;
    });
    values_.insert(values_.begin(), std::move(trimmedQuery));
    if (values_.size() > maxEntryCount) {
        values_.resize(maxEntryCount);
    }
    save();
}

void QueryHistoryStore::load() {
    const auto stored = defaults_.jsonDataValue(storageKey);
    if (!stored || !stored->is_array()) {
        return;
    }
    // Element by element: one damaged entry must not cost the user the others. A
    // longer list than this store writes keeps its newest entries.
    for (const auto& element : *stored) {
        if (values_.size() == maxEntryCount) {
            break;
        }
        if (element.is_string()) {
            values_.push_back(element.get<std::string>());
        }
    }
}

void QueryHistoryStore::save() const {
    defaults_.setJsonData(storageKey, nlohmann::json(values_));
}

} // namespace kestrovane
