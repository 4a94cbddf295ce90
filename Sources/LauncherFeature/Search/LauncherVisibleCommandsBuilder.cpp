#include "LauncherFeature/Search/LauncherVisibleCommandsBuilder.hpp"

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/Text.hpp"
#include "LauncherFeature/Search/CommandScorer.hpp"
#include "LauncherFeature/Search/CommandSearchTable.hpp"

#include <algorithm>
#include <bitset>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace kestrovane::LauncherVisibleCommandsBuilder {
namespace {

bool isCancelled(const CancellationToken* token) {
    return token != nullptr && token->isCancelled();
}

// The usage table's counts with a flat filter in front: a key whose length no
// counted key has is answered without hashing it, which is nearly every key.
class UsageCountLookup {
public:
    explicit UsageCountLookup(const LauncherUsageCounts& usageCounts) : usageCounts_(usageCounts) {
        for (const auto& [key, count] : usageCounts) {
            if (count != 0) {
                keyLengths_.set(key.size() % keyLengths_.size());
            }
        }
    }

    [[nodiscard]] std::int64_t count(const std::string& key) const {
        if (!keyLengths_.test(key.size() % keyLengths_.size())) {
            return 0;
        }
        const auto found = usageCounts_.find(key);
        return found == usageCounts_.end() ? 0 : found->second;
    }

private:
    const LauncherUsageCounts& usageCounts_;
    std::bitset<64> keyLengths_;
};

// Stable by count, higher first. Few commands have a count, so only those are
// sorted; the uncounted rest keep their order between the positive and negative ones.
template <typename Item, typename CountOf> void sortByUsage(std::vector<Item>& items, const CountOf& countOf) {
    std::vector<std::pair<std::int64_t, std::size_t>> counted;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (const auto count = countOf(items[index]); count != 0) {
            counted.emplace_back(count, index);
        }
    }
    if (counted.empty()) {
        return;
    }
    // Gathered in list order, so the uncounted items are the gaps between these.
    std::vector<std::size_t> countedIndices;
    countedIndices.reserve(counted.size());
    for (const auto& entry : counted) {
        countedIndices.push_back(entry.second);
    }
    std::stable_sort(counted.begin(), counted.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.first > rhs.first; });
    const auto firstNegative =
        std::find_if(counted.begin(), counted.end(), [](const auto& entry) { return entry.first < 0; });
    std::vector<Item> ordered;
    ordered.reserve(items.size());
    for (auto entry = counted.begin(); entry != firstNegative; ++entry) {
        ordered.push_back(std::move(items[entry->second]));
    }
    auto nextCounted = countedIndices.begin();
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (nextCounted != countedIndices.end() && *nextCounted == index) {
            ++nextCounted;
        } else {
            ordered.push_back(std::move(items[index]));
        }
    }
    for (auto entry = firstNegative; entry != counted.end(); ++entry) {
        ordered.push_back(std::move(items[entry->second]));
    }
    items = std::move(ordered);
}

std::vector<LauncherCommand> scopeList(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    const auto& scoped = *snapshot.scopedCommands;
    if (snapshot.isStoreScopeActive || text::trimmed(snapshot.query).empty()) {
        return scoped;
    }
    return CommandScorer::filter(scoped, snapshot.query, token);
}

std::vector<const LauncherCommand*> inlineAnswers(const VisibleCommandsSnapshot& snapshot) {
    std::vector<const LauncherCommand*> answers;
    for (const auto* answer : {&snapshot.translationCommand, &snapshot.calculatorCommand, &snapshot.weatherCommand,
                               &snapshot.trackingCommand, &snapshot.storeImportCommand}) {
        if (answer->has_value()) {
            answers.push_back(&**answer);
        }
    }
    return answers;
}

// The command at a ranked position: the catalogue's, then the saved tracking commands.
const LauncherCommand& rankedCommand(const VisibleCommandsSnapshot& snapshot, std::uint32_t position) {
    const auto& catalog = snapshot.commands->commands();
    return position < catalog.size() ? catalog[position] : snapshot.savedTrackingCommands[position - catalog.size()];
}

// A command of the query's list, with its place in the catalogue when it comes from
// there: the catalogue's tables then give its category and usage count, so of the
// thousands a short query matches, each is read only to be copied.
struct Listed {
    const LauncherCommand* command;
    std::optional<std::uint32_t> catalogPosition;
};

// The usage counts of listed commands: catalogue commands by position, found once
// per count; the few others by their usage key.
class ListedUsageCounts {
public:
    ListedUsageCounts(const CommandCatalog& catalog, const LauncherUsageCounts& usageCounts)
        : byUsageKey_(usageCounts) {
        for (const auto& [key, count] : usageCounts) {
            if (count == 0) {
                continue;
            }
            for (const auto position : catalog.positionsWithUsageKey(key)) {
                byPosition_.emplace(position, count);
            }
        }
    }

    [[nodiscard]] std::int64_t operator()(const Listed& listed) const {
        if (!listed.catalogPosition) {
            return byUsageKey_.count(listed.command->identity().usageKey);
        }
        const auto found = byPosition_.find(*listed.catalogPosition);
        return found == byPosition_.end() ? 0 : found->second;
    }

private:
    UsageCountLookup byUsageKey_;
    std::unordered_map<std::uint32_t, std::int64_t> byPosition_;
};

std::vector<Listed> queryList(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    const auto& catalog = *snapshot.commands;
    const auto ranked = CommandScorer::rank(catalog, snapshot.savedTrackingCommands, snapshot.query, token);
    std::vector<Listed> list;
    for (const auto* answer : inlineAnswers(snapshot)) {
        list.push_back({answer, std::nullopt});
    }

    std::unordered_set<std::string_view> reservedIDs;
    // Only real numbers take part: an answer still without a number must not hide
    // every command that has none.
    std::unordered_set<std::string_view> inlineTrackingNumbers;
    for (const auto& answer : list) {
        reservedIDs.insert(answer.command->id());
        if (const auto* tracking = answer.command->content().trackingContent();
            tracking && !tracking->trackingNumber.empty()) {
            inlineTrackingNumbers.insert(tracking->trackingNumber);
        }
    }
    for (const auto& file : snapshot.fileSearchResults) {
        reservedIDs.insert(file.id());
    }

    const auto& table = catalog.searchTable();
    list.reserve(list.size() + ranked.size());
    for (const auto position : ranked) {
        const bool inCatalog = position < catalog.size();
        const auto& command = rankedCommand(snapshot, position);
        const auto category = inCatalog ? table.category(position) : command.identity().category;
        if (category == CommandCategory::fileSearch) {
            continue; // files come only from the file search
        }
        if (!reservedIDs.empty() && reservedIDs.contains(command.id())) {
            continue;
        }
        if (!inlineTrackingNumbers.empty()) {
            const auto* tracking = command.content().trackingContent();
            if (tracking != nullptr && inlineTrackingNumbers.contains(tracking->trackingNumber)) {
                continue;
            }
        }
        list.push_back({&command, inCatalog ? std::optional(position) : std::nullopt});
    }
    if (!snapshot.usageCounts.empty()) {
        sortByUsage(list, ListedUsageCounts(catalog, snapshot.usageCounts));
    }
    return list;
}

// The query's list followed by the file results, and the same commands in the
// results and files sections, each section's copy made beside the list's.
VisibleCommandsResult queryResult(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    const auto list = queryList(snapshot, token);
    const auto& table = snapshot.commands->searchTable();
    VisibleCommandsResult result;
    std::vector<LauncherCommand> results;
    std::vector<LauncherCommand> files;
    result.visibleCommands.reserve(list.size() + snapshot.fileSearchResults.size());
    results.reserve(list.size());
    const auto place = [&](const LauncherCommand& command, CommandCategory category) {
        result.visibleCommands.push_back(command);
        (category == CommandCategory::fileSearch ? files : results).push_back(command);
    };
    for (const auto& listed : list) {
        place(*listed.command,
              listed.catalogPosition ? table.category(*listed.catalogPosition) : listed.command->identity().category);
    }
    for (const auto& file : snapshot.fileSearchResults) {
        place(file, file.identity().category);
    }
    if (!results.empty()) {
        result.visibleSections.push_back(CommandSection::results(std::move(results)));
    }
    if (!files.empty()) {
        result.visibleSections.push_back(CommandSection::files(std::move(files)));
    }
    return result;
}

std::vector<LauncherCommand> blankQueryList(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    const auto ranked = CommandScorer::rank(*snapshot.commands, snapshot.savedTrackingCommands, {}, token);
    std::unordered_set<std::string_view> suggestedUsageKeys;
    for (const auto& suggestion : snapshot.suggestedCommands) {
        suggestedUsageKeys.insert(suggestion.identity().usageKey);
    }
    auto list = snapshot.suggestedCommands;
    list.reserve(list.size() + ranked.size());
    for (const auto position : ranked) {
        const auto& command = rankedCommand(snapshot, position);
        if (!suggestedUsageKeys.contains(command.identity().usageKey)) {
            list.push_back(command);
        }
    }
    return list;
}

} // namespace

VisibleCommandsResult build(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    if (isCancelled(token)) {
        return {};
    }
    VisibleCommandsResult result;
    if (snapshot.scopedCommands) {
        result.visibleCommands = scopeList(snapshot, token);
        result.visibleSections = scopeSections(result.visibleCommands);
        result.visibleStoreTotalCount = snapshot.isStoreScopeActive ? snapshot.visibleStoreTotalCount : 0;
    } else if (!text::trimmed(snapshot.query).empty()) {
        result = queryResult(snapshot, token);
    } else {
        result.visibleCommands = blankQueryList(snapshot, token);
        result.visibleSections = sections(result.visibleCommands, snapshot.query, false);
    }
    if (isCancelled(token)) {
        return {};
    }
    return result;
}

std::vector<LauncherCommand> orderByUsage(std::vector<LauncherCommand> commands,
                                          const LauncherUsageCounts& usageCounts) {
    if (!usageCounts.empty()) {
        const UsageCountLookup lookup(usageCounts);
        sortByUsage(commands,
                    [&lookup](const LauncherCommand& command) { return lookup.count(command.identity().usageKey); });
    }
    return commands;
}

std::vector<CommandSection> sections(const std::vector<LauncherCommand>& commands, std::string_view query,
                                     bool isScopeOpen) {
    if (isScopeOpen) {
        return scopeSections(commands);
    }
    std::vector<CommandSection> result;
    if (!text::trimmed(query).empty()) {
        const auto fileCount = static_cast<std::size_t>(
            std::count_if(commands.begin(), commands.end(), [](const LauncherCommand& command) {
                return command.identity().category == CommandCategory::fileSearch;
            }));
        std::vector<LauncherCommand> results;
        std::vector<LauncherCommand> files;
        results.reserve(commands.size() - fileCount);
        files.reserve(fileCount);
        for (const auto& command : commands) {
            (command.identity().category == CommandCategory::fileSearch ? files : results).push_back(command);
        }
        if (!results.empty()) {
            result.push_back(CommandSection::results(std::move(results)));
        }
        if (!files.empty()) {
            result.push_back(CommandSection::files(std::move(files)));
        }
        return result;
    }
    for (const auto& command : commands) {
        const auto category = command.identity().category;
        auto section = std::find_if(result.begin(), result.end(), [&](const CommandSection& candidate) {
            const auto* role = candidate.role.as<CommandSectionRole::Category>();
            return role != nullptr && role->category == category;
        });
        if (section == result.end()) {
            result.push_back(CommandSection::category(category, {}));
            section = std::prev(result.end());
        }
        section->commands.push_back(command);
    }
    return result;
}

std::vector<CommandSection> scopeSections(const std::vector<LauncherCommand>& commands) {
    std::vector<CommandSection> result;
    std::vector<std::string> keys;
    for (const auto& command : commands) {
        const auto& identity = command.identity();
        auto key = text::trimmed(identity.sectionTitle.value_or(std::string()));
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found != keys.end()) {
            result[static_cast<std::size_t>(found - keys.begin())].commands.push_back(command);
            continue;
        }
        result.push_back(CommandSection::scope(key, identity.sectionSubtitle, {command}));
        keys.push_back(std::move(key));
    }
    return result;
}

} // namespace kestrovane::LauncherVisibleCommandsBuilder
