/*
 * Keeps a run count and a last-run time per usage key, and turns them into suggestions and counts.
 * The constructor reads the stored records into a map, and from then on the map is what every
 * method works on. Recording a run or removing a record changes the map and then writes all of it
 * back, while the queries only read it. Two separate category rules apply: one decides which runs
 * are counted, the other which commands may be suggested.
 */
#include "LauncherFeature/Search/CommandUsageStore.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/DistantPast.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace kestrovane {
namespace {

// Narrower than isEligible(): runs from file search and from suggestions can be counted, but
// commands of those categories are not themselves picked as suggestions. The switch has no default
// label, so a compiler that checks enum switches can point out a new category.
bool isOffered(CommandCategory category) {
    switch (category) {
    case CommandCategory::tracking:
    case CommandCategory::applications:
    case CommandCategory::system:
    case CommandCategory::extensions:
        return true;
    case CommandCategory::translation:
    case CommandCategory::calculator:
    case CommandCategory::weather:
    case CommandCategory::clipboard:
    case CommandCategory::suggestions:
    case CommandCategory::calendarEvents:
    case CommandCategory::fileSearch:
        return false;
    }
    return false;
}

} // namespace

CommandUsageStore::CommandUsageStore(UserDefaultsStore& defaults, const Clock& clock)
    : defaults_(defaults), clock_(clock) {
    load();
}

bool CommandUsageStore::isEligible(const LauncherCommand& command) {
    const auto& identity = command.identity();
    if (identity.usageTrackingPolicy == LauncherCommandUsageTrackingPolicy::excluded) {
        return false;
    }
    switch (identity.category) {
    case CommandCategory::translation:
    case CommandCategory::calculator:
    case CommandCategory::weather:
    case CommandCategory::clipboard:
    case CommandCategory::calendarEvents:
        return false;
    case CommandCategory::suggestions:
        // A suggested application counts; a pinned calendar event does not.
        return !command.calendar() || !command.calendar()->startDate;
    case CommandCategory::tracking:
    case CommandCategory::applications:
    case CommandCategory::system:
    case CommandCategory::extensions:
    case CommandCategory::fileSearch:
        return true;
    }
    return false;
}

void CommandUsageStore::record(const LauncherCommand& command) {
    if (!isEligible(command)) {
        return;
    }
    // An existing record is left as it is and only a new one starts at 0, so the first run brings
    // it to 1. Commands that share a usage key share one count.
    auto& record = records_.try_emplace(command.identity().usageKey, UsageRecord{0, distantPast}).first->second;
    record.count += 1;
    record.lastUsed = clock_.wallNow();
    save();
}

// Erasing a key without a record changes nothing, but the map is still written.
void CommandUsageStore::removeRecord(const std::string& usageKey) {
    records_.erase(usageKey);
    save();
}

std::vector<LauncherCommand> CommandUsageStore::suggestedCommands(const std::vector<const LauncherCommand*>& commands,
                                                                  std::int64_t limit) const {
    // The limit must be known to be positive before it is cast to an unsigned size below, where -1
    // would turn into a huge number.
    if (limit <= 0 || records_.empty()) {
        return {};
    }
    // Only keys with a record matter, so the catalogue is walked once without
    // building a table of all of it. A later command with the same key wins.
    std::unordered_map<std::string_view, const LauncherCommand*> offered;
    for (const auto* command : commands) {
        const auto& identity = command->identity();
        if (identity.usageTrackingPolicy == LauncherCommandUsageTrackingPolicy::eligible &&
            isOffered(identity.category) && records_.contains(identity.usageKey)) {
            // The map key is a view of the command's own usage key. For a duplicate the view stays
            // with the first command while the pointer moves to the later one, so all the passed
            // commands must live until the call ends.
            offered[identity.usageKey] = command;
        }
    }
    struct Candidate {
        const LauncherCommand* command;
        const UsageRecord* record;
    };
    std::vector<Candidate> candidates;
    for (const auto& [key, record] : records_) {
        const auto found = offered.find(key);
        // load() does not check the sign of a count, so a stored zero or negative one is kept out
        // here.
        if (found != offered.end() && record.count >= 1) {
            candidates.push_back({found->second, &record});
        }
    }
    // Candidates were gathered in the key order of records_, and the stable sort keeps that order
    // for those equal in count, time and title. With counts 3, 5 and 5, the two fives come first,
    // the more recently used one leading.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& lhs, const Candidate& rhs) {
        if (lhs.record->count != rhs.record->count) {
            return lhs.record->count > rhs.record->count;
        }
        if (lhs.record->lastUsed != rhs.record->lastUsed) {
            return lhs.record->lastUsed > rhs.record->lastUsed;
        }
        return text::localizedCaseInsensitiveCompare(lhs.command->presentation().title,
                                                     rhs.command->presentation().title) < 0;
    });
    const auto taken = std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(limit));
    std::vector<LauncherCommand> suggestions;
    suggestions.reserve(taken);
    for (std::size_t position = 0; position < taken; ++position) {
        // The place in the sorted list is handed to the copy, so the most used command gets 0.
        suggestions.push_back(candidates[position].command->suggestion(static_cast<std::int64_t>(position)));
    }
    return suggestions;
}

LauncherUsageCounts CommandUsageStore::counts(const LauncherCommandUsageClient::UsageKeyFilter& isRequested) const {
    LauncherUsageCounts result;
    for (const auto& [key, record] : records_) {
        if (record.count > 0 && isRequested(key)) {
            result.emplace(key, record.count);
        }
    }
    return result;
}

// With nothing stored, or a value that is not an object, the store simply starts empty; the stored
// value stays untouched until the next save.
void CommandUsageStore::load() {
    const auto stored = defaults_.jsonDataValue(storageKey);
    if (!stored || !stored->is_object()) {
        return;
    }
    // Record by record: one damaged entry must not cost the user all the others.
    for (const auto& [key, value] : stored->items()) {
        // Both members are decoded before the insert, so an entry with one bad member adds no
        // half-filled record.
        try {
            const auto count = decoding::int64(decoding::requiredMember(value, "count"), "count");
            const auto lastUsed =
                decoding::referenceDateSeconds(decoding::requiredMember(value, "lastUsed"), "lastUsed");
            records_.insert_or_assign(key, UsageRecord{count, lastUsed});
        } catch (const JsonDecodingError&) {
        }
    }
}

// The object is rebuilt from the map alone, so removed keys disappear from the defaults, and so do
// entries that load() skipped.
void CommandUsageStore::save() const {
    auto value = nlohmann::json::object();
    for (const auto& [key, record] : records_) {
        // The member names and the time format must stay those that load() reads back.
        value[key] = {{"count", record.count}, {"lastUsed", secondsSinceReferenceDate(record.lastUsed)}};
    }
    defaults_.setJsonData(storageKey, value);
}

} // namespace kestrovane
