#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class UserDefaultsStore;

// The queries commands were run from, newest first, at most 100. Loaded once,
// then held in memory and written whole to the user defaults, as a JSON array of
// strings, after every change. Main thread only.
class QueryHistoryStore {
public:
    static constexpr std::string_view storageKey = "Kestrovane.queryHistory.v1";
    static constexpr std::size_t maxEntryCount = 100;

    // `defaults` must outlive the store.
    explicit QueryHistoryStore(UserDefaultsStore& defaults);

    [[nodiscard]] const std::vector<std::string>& values() const { return values_; }

    // Puts the trimmed query first, replacing entries that differ only in letter case.
    void record(std::string_view query);

private:
    void load();
    void save() const;

    UserDefaultsStore& defaults_;
    std::vector<std::string> values_;
};

} // namespace kestrovane
