/*
 * Loads arbitrary bytes as stored settings, makes the stores write them back and checks that a
 * second store reads the same. The preferences check goes through a real file in a scratch folder,
 * while usage and history share one store in memory. Each check makes a small change to bring
 * about a write, then compares what was read before with what a newly built store reads.
 */
#include "FuzzChecks.hpp"
#include "StillClock.hpp"

#include "KestrovaneShared/Defaults/FileUserDefaultsStore.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Search/CommandUsageStore.hpp"
#include "LauncherFeature/Search/QueryHistoryStore.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace kestrovane::fuzz {
namespace {

// Every typed reading of a key, so two stores can be compared whole.
struct Reading {
    bool present;
    std::optional<bool> boolean;
    std::optional<std::int64_t> integer;
    std::optional<double> number;
    std::optional<std::string> string;
    std::optional<std::vector<std::string>> strings;
    std::optional<std::vector<std::uint8_t>> data;
    std::optional<nlohmann::json> json;
    std::optional<nlohmann::json> jsonData;
    // The default comparison covers each member, so a value that came back under another type, and
    // so answered one of the typed readings differently, makes two readings unequal.
    bool operator==(const Reading&) const = default;
};

Reading reading(const UserDefaultsStore& store, const std::string& key) {
    // The values fill the struct in the order its members are declared, so both orders have to
    // change together.
    return {store.contains(key),    store.boolValue(key),   store.integerValue(key),
            store.doubleValue(key), store.stringValue(key), store.stringListValue(key),
            store.dataValue(key),   store.jsonValue(key),   store.jsonDataValue(key)};
}

// A key the stored object does not hold, to make a change that leaves the values as they were.
std::string absentKey(const nlohmann::json& object) {
    std::string key = "fuzz.absent";
    // An object that holds "fuzz.absent" gives "fuzz.absent_", and so on until a key is free. A
    // value that is no object gives the first key at once.
    while (object.is_object() && object.contains(key)) {
        key += "_";
    }
    return key;
}

} // namespace

void checkUserDefaultsFile(Input input) {
    const std::filesystem::path folder = scratchFolder() + "/config";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "defaults.json";
    std::ofstream(file, std::ios::binary) << text(input);

    const auto stored = nlohmann::json::parse(text(input), nullptr, false);
    // Only an object at the top level counts as readable. An array or a bare number is valid JSON
    // but has no keys to compare.
    const bool readable = !stored.is_discarded() && stored.is_object();
    const StillClock clock;
    std::vector<std::pair<std::string, Reading>> before;
    {
        // The inner block ends the store's life before the file is opened again. The readings are
        // taken before the change below, so they show the values as loaded.
        FileUserDefaultsStore store(file, clock);
        if (readable) {
            for (const auto& [key, value] : stored.items()) {
                before.emplace_back(key, reading(store, key));
            }
        }
        // A change and its undoing: the file is written again with what was read.
        const auto key = absentKey(stored);
        // The key has to be absent from the file, or setting and removing it would destroy one of
        // the values being compared.
        store.setBool(key, true);
        store.remove(key);
        store.flush();
    }
    const FileUserDefaultsStore reread(file, clock);
    for (const auto& [key, value] : before) {
        require(reading(reread, key) == value, "a preferences file written back reads the same");
    }
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // With readable input the folder may hold nothing but the preferences file; a second entry
        // is allowed only for unreadable input.
        require(!readable || entry.path() == file, "a readable preferences file is never set aside");
        ++entries;
    }
    require(entries <= 2, "at most the file and the unreadable one set aside remain");
}

void checkUsageAndHistory(Input input) {
    const std::vector<std::uint8_t> bytes(input.begin(), input.end());
    InMemoryUserDefaultsStore defaults;
    // Both stores get the same bytes under their own keys, so each is also run on data shaped for
    // the other.
    defaults.setData(CommandUsageStore::storageKey, bytes);
    defaults.setData(QueryHistoryStore::storageKey, bytes);
    const auto stored = nlohmann::json::parse(text(input), nullptr, false);
    const StillClock clock;

    CommandUsageStore usage(defaults, clock);
    // Removing a record that is not there leaves the counts alone but is expected to write, which
    // the requirement on the stored JSON below confirms even for input that was no JSON.
    usage.removeRecord(absentKey(stored));
    const auto written = defaults.jsonDataValue(CommandUsageStore::storageKey);
    require(written.has_value(), "the usage store writes JSON");
    const auto allKeys = [](std::string_view) { return true; };
    CommandUsageStore reread(defaults, clock);
    require(reread.counts(allKeys) == usage.counts(allKeys), "usage written back reads the same counts");
    // The second store repeats the harmless removal on what the first one wrote, and the JSON has
    // to stay the same.
    reread.removeRecord(absentKey(stored));
    require(defaults.jsonDataValue(CommandUsageStore::storageKey) == written, "usage written twice is the same");

    QueryHistoryStore history(defaults);
    // Checked before anything is recorded, so the limit has to hold for a stored list that was
    // already too long when loaded.
    require(history.values().size() <= QueryHistoryStore::maxEntryCount, "the query history keeps its limit");
    // Recording a query changes the history, and the fresh store below then has to find the result
    // in the shared defaults.
    history.record("fuzz query");
    const QueryHistoryStore rereadHistory(defaults);
    require(rereadHistory.values() == history.values(), "the query history written back reads the same");
}

} // namespace kestrovane::fuzz
