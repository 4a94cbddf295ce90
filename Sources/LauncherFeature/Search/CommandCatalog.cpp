/*
 * Holds the commands unchanged after construction and builds each lookup derived from them lazily,
 * behind its own once flag. Since call_once makes other callers wait for a running build, several
 * threads may query one catalogue, and a finished lookup is read without a lock. The lookups refer
 * to commands by their index in the vector, so a position is meaningful only for the catalogue
 * that gave it.
 */
#include "LauncherFeature/Search/CommandCatalog.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Search/CommandSearchTable.hpp"
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"

#include <algorithm>
#include <numeric>

namespace kestrovane {
namespace {

// For each of `count` items, its position in the order `compare` (negative, zero or
// positive, as strcmp) gives; items that compare equal share the first one's position.
template <typename Compare> std::vector<std::uint32_t> sharedPositions(std::size_t count, const Compare& compare) {
    // Sorts indices rather than items, then inverts the result. Titles "b", "a", "A" sort as 1, 2,
    // 0 and yield 2, 0, 0: the equal pair shares 0, and "b" keeps its own place 2, not 1. The sort
    // need not be stable, since ties end up with the same value.
    std::vector<std::uint32_t> sorted(count);
    std::iota(sorted.begin(), sorted.end(), 0U);
    std::sort(sorted.begin(), sorted.end(),
              [&](std::uint32_t lhs, std::uint32_t rhs) { return compare(lhs, rhs) < 0; });
    std::vector<std::uint32_t> positions(count, 0);
    // Starts at 1 because the first sorted item already has 0 from the fill.
    for (std::size_t position = 1; position < sorted.size(); ++position) {
        const auto previous = sorted[position - 1];
        const auto current = sorted[position];
        positions[current] =
            compare(previous, current) == 0 ? positions[previous] : static_cast<std::uint32_t>(position);
    }
    return positions;
}

} // namespace

std::shared_ptr<const CommandCatalog> CommandCatalog::make(std::vector<LauncherCommand> commands) {
    return std::make_shared<const CommandCatalog>(std::move(commands));
}

// The static is initialised once, even with several threads calling, and is shared by all callers.
const std::shared_ptr<const CommandCatalog>& CommandCatalog::empty() {
    static const auto instance = make({});
    return instance;
}

CommandCatalog::CommandCatalog(std::vector<LauncherCommand> commands) : commands_(std::move(commands)) {}

// Defined here, where CommandSearchTable is complete, because the unique_ptr member needs the full
// type to delete it.
CommandCatalog::~CommandCatalog() = default;

// If the build throws, the flag stays unset and the next call tries again.
const std::vector<std::uint32_t>& CommandCatalog::titleOrder() const {
    std::call_once(titleOrderOnce_, [this] {
        titleOrder_ = sharedPositions(commands_.size(), [this](std::uint32_t lhs, std::uint32_t rhs) {
            return text::localizedCaseInsensitiveCompare(commands_[lhs].presentation().title,
                                                         commands_[rhs].presentation().title);
        });
    });
    return titleOrder_;
}

const std::vector<std::uint32_t>& CommandCatalog::idOrder() const {
    std::call_once(idOrderOnce_, [this] {
        idOrder_ = sharedPositions(commands_.size(), [this](std::uint32_t lhs, std::uint32_t rhs) {
            return commands_[lhs].id().compare(commands_[rhs].id());
        });
    });
    return idOrder_;
}

const CommandSearchTable& CommandCatalog::searchTable() const {
    std::call_once(searchTableOnce_, [this] { searchTable_ = std::make_unique<const CommandSearchTable>(commands_); });
    return *searchTable_;
}

// Calls each lookup for its side effect of building it. The empty title key finds nothing but
// still gets the title list built and sorted.
void CommandCatalog::prepareForQueries() const {
    (void)searchTable();
    (void)titleOrder();
    (void)idOrder();
    prepareUsageKeys();
    (void)positionsWithExactTitle({});
}

// Both containers are keyed by string views, which own no text, so the commands must not change
// once this has run.
void CommandCatalog::prepareUsageKeys() const {
    std::call_once(usageKeysOnce_, [this] {
        for (std::uint32_t position = 0; position < commands_.size(); ++position) {
            const auto& identity = commands_[position].identity();
            usagePositions_[identity.usageKey].push_back(position);
            // One qualifying command is enough to count a key, even if others sharing it are files
            // or untracked.
            if (identity.category != CommandCategory::fileSearch &&
                identity.usageTrackingPolicy == LauncherCommandUsageTrackingPolicy::eligible) {
                countedUsageKeys_.insert(identity.usageKey);
            }
        }
    });
}

bool CommandCatalog::hasCountedUsageKey(std::string_view usageKey) const {
    prepareUsageKeys();
    return countedUsageKeys_.contains(usageKey);
}

// The span points into the map's own vector, so it must not be used after the catalogue is
// destroyed. An unknown key gives an empty span.
std::span<const std::uint32_t> CommandCatalog::positionsWithUsageKey(std::string_view usageKey) const {
    prepareUsageKeys();
    const auto found = usagePositions_.find(usageKey);
    return found == usagePositions_.end() ? std::span<const std::uint32_t>() : found->second;
}

// The key is compared as it stands, so the caller has to normalize it the same way as the titles.
std::vector<std::uint32_t> CommandCatalog::positionsWithExactTitle(std::string_view key) const {
    std::call_once(exactTitlesOnce_, [this] {
        exactTitles_.reserve(commands_.size());
        for (std::uint32_t position = 0; position < commands_.size(); ++position) {
            const auto& command = commands_[position];
            if (command.identity().category != CommandCategory::fileSearch) {
                exactTitles_.emplace_back(LauncherTextNormalizer::normalize(command.presentation().title), position);
            }
        }
        std::sort(exactTitles_.begin(), exactTitles_.end());
    });
    std::vector<std::uint32_t> positions;
    // Tested after the build, not before, since prepareForQueries relies on an empty key to
    // trigger it.
    if (key.empty()) {
        return positions;
    }
    // Finds the first entry not below the key. With (mail, 2), (mail, 7), (maps, 1) and the key
    // "mail", the loop collects 2 and 7 and stops at "maps"; a missing key stops it at once.
    auto entry =
        std::lower_bound(exactTitles_.begin(), exactTitles_.end(), key,
                         [](const auto& candidate, std::string_view wanted) { return candidate.first < wanted; });
    for (; entry != exactTitles_.end() && entry->first == key; ++entry) {
        positions.push_back(entry->second);
    }
    return positions;
}

} // namespace kestrovane
