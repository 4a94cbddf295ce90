#include "LauncherFeature/Search/LauncherVisibleCommandsBuilder.hpp"

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Search/CommandScorer.hpp"
#include "LauncherFeature/Search/CommandSearchTable.hpp"
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"

#include <algorithm>
#include <bitset>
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

CommandList scopeList(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    const auto& scoped = *snapshot.scopedCommands;
    if (snapshot.isScopeFilteredBySource || text::trimmed(snapshot.query).empty()) {
        return scoped;
    }
    return CommandScorer::filter(scoped, snapshot.query, token);
}

// The sections of a list whose commands' categories are known: one per category, in
// order of first appearance. A ranked list holds each category in one run, so its
// sections are slices of it.
std::vector<CommandSection> categorySections(const CommandList& commands,
                                             const std::vector<CommandCategory>& categories) {
    std::vector<CommandSection> result;
    std::vector<std::pair<CommandCategory, std::vector<std::size_t>>> groups;
    for (std::size_t position = 0; position < commands.size(); ++position) {
        const auto category = categories[position];
        auto group = std::find_if(groups.rbegin(), groups.rend(),
                                  [category](const auto& candidate) { return candidate.first == category; });
        if (group == groups.rend()) {
            groups.emplace_back(category, std::vector<std::size_t>());
            group = groups.rbegin();
        }
        group->second.push_back(position);
    }
    result.reserve(groups.size());
    for (const auto& [category, positions] : groups) {
        result.push_back(CommandSection::category(category, commands.select(positions)));
    }
    return result;
}

// The results section, then the files section, of a query's list, each left out when empty.
std::vector<CommandSection> querySections(const CommandList& commands, const std::vector<bool>& isFile) {
    std::vector<std::size_t> results;
    std::vector<std::size_t> files;
    results.reserve(commands.size());
    for (std::size_t position = 0; position < commands.size(); ++position) {
        (isFile[position] ? files : results).push_back(position);
    }
    std::vector<CommandSection> sections;
    if (!results.empty()) {
        sections.push_back(CommandSection::results(commands.select(results)));
    }
    if (!files.empty()) {
        sections.push_back(CommandSection::files(commands.select(files)));
    }
    return sections;
}

// The command at a ranked position: the catalogue's, then the saved tracking commands.
const LauncherCommand& rankedCommand(const VisibleCommandsSnapshot& snapshot, std::uint32_t position) {
    const auto& catalog = snapshot.commands->commands();
    return position < catalog.size() ? catalog[position] : snapshot.rankedAnswers[position - catalog.size()];
}

// A command of the query's list, with its place in the catalogue when it comes from
// there: the catalogue's tables then give its category and usage count, and the
// list points at it where the catalogue holds it, so the thousands a short query
// matches are listed without reading or copying one.
struct Listed {
    const LauncherCommand* command;
    std::optional<std::uint32_t> catalogPosition;
    bool isInlineAnswer = false;
    bool namesQuery = false; // the query is the command's title, folded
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

// Marks the listed catalogue commands whose title the query is, folded for case
// and accents; whether there is one. The query is folded only when a command
// survived the ranking, so a pasted text that matches nothing costs nothing here.
bool markCommandsNamedByQuery(std::vector<Listed>& list, const CommandCatalog& catalog, std::string_view query) {
    const bool hasRanked =
        std::any_of(list.begin(), list.end(), [](const Listed& listed) { return listed.catalogPosition.has_value(); });
    if (!hasRanked) {
        return false;
    }
    const auto named = catalog.positionsWithExactTitle(LauncherTextNormalizer::normalize(query));
    if (named.empty()) {
        return false;
    }
    bool marked = false;
    for (auto& listed : list) {
        if (listed.catalogPosition && std::binary_search(named.begin(), named.end(), *listed.catalogPosition)) {
            listed.namesQuery = true;
            marked = true;
        }
    }
    return marked;
}

std::vector<Listed> queryList(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    const auto& catalog = *snapshot.commands;
    const auto ranked = CommandScorer::rank(catalog, snapshot.rankedAnswers, snapshot.query, token);
    std::vector<Listed> list;
    for (const auto& answer : snapshot.inlineAnswers) {
        list.push_back({&answer, std::nullopt, true});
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
    const bool hasExactTitle = markCommandsNamedByQuery(list, catalog, snapshot.query);
    if (!snapshot.usageCounts.empty()) {
        sortByUsage(list, ListedUsageCounts(catalog, snapshot.usageCounts));
    }
    if (hasExactTitle) {
        // Typing a command's whole title runs that command, however often a
        // sibling with the same words was used: the named commands lead the
        // ranked ones, and everything else keeps the order usage gave it.
        const auto firstRanked =
            std::find_if(list.begin(), list.end(), [](const Listed& listed) { return !listed.isInlineAnswer; });
        std::stable_partition(firstRanked, list.end(), [](const Listed& listed) { return listed.namesQuery; });
    }
    return list;
}

// The query's list followed by the file results, in the results and files
// sections. Catalogue commands are listed where the catalogue holds them.
VisibleCommandsResult queryResult(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    const auto list = queryList(snapshot, token);
    const auto& table = snapshot.commands->searchTable();
    const std::shared_ptr<const void> catalog = snapshot.commands;
    CommandList::Builder commands;
    std::vector<bool> isFile;
    commands.reserve(list.size() + snapshot.fileSearchResults.size());
    isFile.reserve(list.size() + snapshot.fileSearchResults.size());
    for (const auto& listed : list) {
        if (listed.catalogPosition) {
            commands.add(*listed.command, catalog);
            isFile.push_back(table.category(*listed.catalogPosition) == CommandCategory::fileSearch);
        } else {
            commands.add(*listed.command);
            isFile.push_back(listed.command->identity().category == CommandCategory::fileSearch);
        }
    }
    for (const auto& file : snapshot.fileSearchResults) {
        commands.add(file);
        isFile.push_back(file.identity().category == CommandCategory::fileSearch);
    }
    VisibleCommandsResult result;
    result.visibleCommands = std::move(commands).build();
    result.visibleSections = querySections(result.visibleCommands, isFile);
    return result;
}

// The suggestions, then the ranked catalogue without the suggested commands, in
// sections by category.
VisibleCommandsResult blankQueryResult(const VisibleCommandsSnapshot& snapshot, const CancellationToken* token) {
    const auto& catalog = *snapshot.commands;
    const auto ranked = CommandScorer::rank(catalog, snapshot.rankedAnswers, {}, token);
    const auto& table = catalog.searchTable();
    const std::shared_ptr<const void> holder = snapshot.commands;
    std::unordered_set<std::string_view> suggestedUsageKeys;
    CommandList::Builder commands;
    std::vector<CommandCategory> categories;
    commands.reserve(snapshot.suggestedCommands.size() + ranked.size());
    categories.reserve(snapshot.suggestedCommands.size() + ranked.size());
    for (const auto& suggestion : snapshot.suggestedCommands) {
        suggestedUsageKeys.insert(suggestion.identity().usageKey);
        commands.add(suggestion);
        categories.push_back(suggestion.identity().category);
    }
    for (const auto position : ranked) {
        const auto& command = rankedCommand(snapshot, position);
        if (!suggestedUsageKeys.empty() && suggestedUsageKeys.contains(command.identity().usageKey)) {
            continue;
        }
        if (position < catalog.size()) {
            commands.add(command, holder);
            categories.push_back(table.category(position));
        } else {
            commands.add(command);
            categories.push_back(command.identity().category);
        }
    }
    VisibleCommandsResult result;
    result.visibleCommands = std::move(commands).build();
    result.visibleSections = categorySections(result.visibleCommands, categories);
    return result;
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
        result = blankQueryResult(snapshot, token);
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

std::vector<CommandSection> sections(const CommandList& commands, std::string_view query, bool isScopeOpen) {
    if (isScopeOpen) {
        return scopeSections(commands);
    }
    if (!text::trimmed(query).empty()) {
        std::vector<bool> isFile;
        isFile.reserve(commands.size());
        for (const auto& command : commands) {
            isFile.push_back(command.identity().category == CommandCategory::fileSearch);
        }
        return querySections(commands, isFile);
    }
    std::vector<CommandCategory> categories;
    categories.reserve(commands.size());
    for (const auto& command : commands) {
        categories.push_back(command.identity().category);
    }
    return categorySections(commands, categories);
}

std::vector<CommandSection> scopeSections(const CommandList& commands) {
    std::vector<std::string> keys;
    std::vector<std::vector<std::size_t>> positions;
    for (std::size_t position = 0; position < commands.size(); ++position) {
        auto key = text::trimmed(commands[position].identity().sectionTitle.value_or(std::string()));
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found != keys.end()) {
            positions[static_cast<std::size_t>(found - keys.begin())].push_back(position);
            continue;
        }
        keys.push_back(std::move(key));
        positions.push_back({position});
    }
    std::vector<CommandSection> result;
    result.reserve(keys.size());
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const auto& first = commands[positions[index].front()];
        result.push_back(
            CommandSection::scope(keys[index], first.identity().sectionSubtitle, commands.select(positions[index])));
    }
    return result;
}

} // namespace kestrovane::LauncherVisibleCommandsBuilder
