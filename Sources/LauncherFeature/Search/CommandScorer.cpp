#include "LauncherFeature/Search/CommandScorer.hpp"

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/CommandSearchTable.hpp"
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"
#include "LauncherFeature/Search/SearchTextSignature.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

namespace kestrovane::CommandScorer {
namespace {

constexpr std::uint32_t noTitleOrder = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t noIdOrder = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t noPackedKey = std::numeric_limits<std::uint64_t>::max();

// One command with its ranking keys copied beside it, so the sort reads them
// without following the command's pointers.
struct Candidate {
    const LauncherCommand* command;
    std::int64_t score;
    std::int64_t priority;
    std::uint64_t packedKey;  // noPackedKey: compare the keys one by one
    std::uint32_t titleOrder; // noTitleOrder: compare the titles themselves
    std::uint32_t idOrder;    // noIdOrder: compare the ids themselves
    std::uint32_t position;
    int categoryOrder;
};

// The score, category order, priority and title order in one number that orders as
// they do, when each fits its bits, as they do for every catalogue command in real
// use: one integer comparison then settles nearly every step of the sort.
std::uint64_t packedKey(std::int64_t score, int categoryOrder, std::int64_t priority, std::uint32_t titleOrder) {
    constexpr int scoreBits = 20;
    constexpr int categoryBits = 4;
    constexpr int priorityBits = 16;
    constexpr int titleBits = 24;
    static_assert(scoreBits + categoryBits + priorityBits + titleBits == 64);
    constexpr std::int64_t scoreLimit = std::int64_t{1} << scoreBits;
    constexpr std::int64_t priorityOffset = std::int64_t{1} << (priorityBits - 1);
    if (score < 0 || score >= scoreLimit || categoryOrder < 0 || categoryOrder >= (1 << categoryBits) ||
        priority < -priorityOffset || priority >= priorityOffset || titleOrder >= (std::uint32_t{1} << titleBits)) {
        return noPackedKey;
    }
    const auto higherScoreFirst = static_cast<std::uint64_t>(scoreLimit - 1 - score);
    return higherScoreFirst << (categoryBits + priorityBits + titleBits) |
           static_cast<std::uint64_t>(categoryOrder) << (priorityBits + titleBits) |
           static_cast<std::uint64_t>(priority + priorityOffset) << titleBits | titleOrder;
}

// Inlined into the sort: nearly every comparison is settled by the catalogue's title order.
inline int compareTitles(const Candidate& lhs, const Candidate& rhs) {
    if (lhs.titleOrder != noTitleOrder && rhs.titleOrder != noTitleOrder) [[likely]] {
        return lhs.titleOrder < rhs.titleOrder ? -1 : lhs.titleOrder > rhs.titleOrder ? 1 : 0;
    }
    return text::localizedCaseInsensitiveCompare(lhs.command->presentation().title, rhs.command->presentation().title);
}

// A function object, so the sort can inline the comparison.
struct Precedes {
    bool operator()(const Candidate& lhs, const Candidate& rhs) const {
        if (lhs.packedKey != noPackedKey && rhs.packedKey != noPackedKey) [[likely]] {
            if (lhs.packedKey != rhs.packedKey) {
                return lhs.packedKey < rhs.packedKey;
            }
            return tieBreak(lhs, rhs);
        }
        if (lhs.score != rhs.score) {
            return lhs.score > rhs.score;
        }
        if (lhs.categoryOrder != rhs.categoryOrder) {
            return lhs.categoryOrder < rhs.categoryOrder;
        }
        if (lhs.priority != rhs.priority) {
            return lhs.priority < rhs.priority;
        }
        if (const auto titles = compareTitles(lhs, rhs); titles != 0) {
            return titles < 0;
        }
        return tieBreak(lhs, rhs);
    }

    // Equal in everything but the id and the input order.
    static bool tieBreak(const Candidate& lhs, const Candidate& rhs) {
        if (lhs.idOrder != noIdOrder && rhs.idOrder != noIdOrder) [[likely]] {
            if (lhs.idOrder != rhs.idOrder) {
                return lhs.idOrder < rhs.idOrder;
            }
        } else if (const auto ids = lhs.command->id().compare(rhs.command->id()); ids != 0) {
            return ids < 0;
        }
        return lhs.position < rhs.position;
    }
};

bool isCancelled(const CancellationToken* token) {
    return token != nullptr && token->isCancelled();
}

// A query token and how often the query holds it. A pasted text repeats its words
// thousands of times; every repeat scores the same, so each is scored once.
struct QueryToken {
    std::string text;
    std::int64_t repeats;
};

std::vector<QueryToken> queryTokens(std::string_view query) {
    std::vector<QueryToken> tokens;
    std::unordered_map<std::string, std::size_t> positions;
    for (auto& token : LauncherTextNormalizer::queryTokens(query)) {
        const auto [found, isNew] = positions.try_emplace(token, tokens.size());
        if (isNew) {
            tokens.push_back({std::move(token), 1});
        } else {
            ++tokens[found->second].repeats;
        }
    }
    return tokens;
}

// The total of the token scores, or none when a token does not match. Overflow
// cannot happen with real queries; it saturates rather than wrap.
template <typename Score>
std::optional<std::int64_t> totalScore(const std::vector<QueryToken>& tokens, const Score& score) {
    constexpr auto saturated = std::numeric_limits<std::int64_t>::max();
    std::int64_t total = 0;
    for (const auto& token : tokens) {
        const auto tokenScore = score(token.text);
        if (!tokenScore) {
            return std::nullopt;
        }
        std::int64_t repeated = 0;
        if (__builtin_mul_overflow(*tokenScore, token.repeats, &repeated) ||
            __builtin_add_overflow(total, repeated, &total)) {
            total = saturated;
        }
    }
    return total;
}

std::optional<std::int64_t> totalScore(const LauncherCommand& command, const std::vector<QueryToken>& tokens) {
    return totalScore(tokens, [&](std::string_view token) { return command.search().score(token); });
}

SearchTextSignature signatureOf(const std::vector<QueryToken>& tokens) {
    SearchTextSignature signature;
    for (const auto& token : tokens) {
        signature.add(token.text);
    }
    return signature;
}

// Ranks `commands` followed by `further`. Where `catalog` holds the commands, only
// those its signatures let through are scored, from its packed search table, and
// their titles compared through its title order.
std::vector<Candidate> rankedCandidates(std::span<const LauncherCommand> commands, const CommandCatalog* catalog,
                                        std::span<const LauncherCommand> further, std::string_view query,
                                        const CancellationToken* token) {
    std::vector<Candidate> candidates;
    if (isCancelled(token)) {
        return candidates;
    }
    const auto tokens = queryTokens(query);
    const auto* titleOrder = catalog != nullptr ? &catalog->titleOrder() : nullptr;
    const auto* idOrder = catalog != nullptr ? &catalog->idOrder() : nullptr;
    const auto count = commands.size() + further.size();
    candidates.reserve(tokens.empty() ? count : count / 4);
    // What was scored before a cancellation is still sorted and returned.
    const auto cancelled = [&] { return !tokens.empty() && isCancelled(token); };
    const auto add = [&](const LauncherCommand& command, std::int64_t score, std::int64_t priority, int categoryOrder,
                         std::size_t index) {
        const bool isOrdered = index < commands.size() && catalog != nullptr;
        const auto order = isOrdered ? (*titleOrder)[index] : noTitleOrder;
        candidates.push_back({&command, score, priority, packedKey(score, categoryOrder, priority, order), order,
                              isOrdered ? (*idOrder)[index] : noIdOrder, static_cast<std::uint32_t>(index),
                              categoryOrder});
    };
    const auto addIfMatching = [&](const LauncherCommand& command, std::size_t index) {
        if (const auto total = totalScore(command, tokens)) {
            add(command, *total, command.search().priority(), sortOrder(command.identity().category), index);
        }
    };
    std::size_t next = 0; // the first command of `further` once the catalogue is done
    // A blank query keeps every command, so it has no use for the table.
    if (catalog != nullptr && !tokens.empty()) {
        const auto& table = catalog->searchTable();
        for (const auto index : table.positionsThatMayMatch(signatureOf(tokens))) {
            if (cancelled()) {
                break;
            }
            const auto total =
                totalScore(tokens, [&](std::string_view queryToken) { return table.score(index, queryToken); });
            if (total) {
                add(commands[index], *total, table.priority(index), table.categoryOrder(index), index);
            }
        }
        next = cancelled() ? count : commands.size();
    }
    for (std::size_t index = next; index < count && !cancelled(); ++index) {
        addIfMatching(index < commands.size() ? commands[index] : further[index - commands.size()], index);
    }
    return candidates;
}

// A candidate's place in the sort: the packed key, then the id order and the
// candidate's index, which orders as its position since candidates are gathered in
// position order. noPackedKey: compare the candidates themselves.
struct RankedEntry {
    std::uint64_t packedKey;
    std::uint64_t tie;
};

// Orders entries whose keys are all packed by key, then tie. A byte-wise radix sort:
// a short query ranks thousands of candidates whose keys share most of their bytes,
// so the few passes that move anything cost far less than comparing. Stable, so
// entries of equal keys keep their gathering order until their ties settle it.
void sortByPackedKey(std::vector<RankedEntry>& entries) {
    constexpr std::size_t keyBytes = sizeof(std::uint64_t);
    constexpr std::size_t buckets = 256;
    const auto byteOf = [](std::uint64_t key, std::size_t byte) { return (key >> (8 * byte)) & (buckets - 1); };
    std::array<std::array<std::uint32_t, buckets>, keyBytes> counts{};
    for (const auto& entry : entries) {
        for (std::size_t byte = 0; byte < keyBytes; ++byte) {
            ++counts[byte][byteOf(entry.packedKey, byte)];
        }
    }
    std::vector<RankedEntry> sorted(entries.size());
    for (std::size_t byte = 0; byte < keyBytes; ++byte) {
        auto& starts = counts[byte];
        if (std::find(starts.begin(), starts.end(), entries.size()) != starts.end()) {
            continue; // every key has the same value in this byte
        }
        std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), std::uint32_t{0});
        for (const auto& entry : entries) {
            sorted[starts[byteOf(entry.packedKey, byte)]++] = entry;
        }
        entries.swap(sorted);
    }
    for (auto run = entries.begin(); run != entries.end();) {
        const auto key = run->packedKey;
        const auto end =
            std::find_if(run + 1, entries.end(), [key](const RankedEntry& entry) { return entry.packedKey != key; });
        std::sort(run, end, [](const RankedEntry& lhs, const RankedEntry& rhs) { return lhs.tie < rhs.tie; });
        run = end;
    }
}

// The candidates' indices in ranked order. The sort moves small entries; only a
// list with a candidate lacking a key compares the candidates.
std::vector<std::uint32_t> rankedOrder(const std::vector<Candidate>& candidates) {
    std::vector<RankedEntry> entries;
    entries.reserve(candidates.size());
    bool isPacked = true;
    for (std::uint32_t index = 0; index < candidates.size(); ++index) {
        const auto& candidate = candidates[index];
        const auto key = candidate.idOrder == noIdOrder ? noPackedKey : candidate.packedKey;
        isPacked = isPacked && key != noPackedKey;
        entries.push_back({key, std::uint64_t{candidate.idOrder} << 32 | index});
    }
    if (isPacked) {
        sortByPackedKey(entries);
    } else {
        std::sort(entries.begin(), entries.end(), [&](const RankedEntry& lhs, const RankedEntry& rhs) {
            if (lhs.packedKey != noPackedKey && rhs.packedKey != noPackedKey) {
                return lhs.packedKey != rhs.packedKey ? lhs.packedKey < rhs.packedKey : lhs.tie < rhs.tie;
            }
            return Precedes{}(candidates[static_cast<std::uint32_t>(lhs.tie)],
                              candidates[static_cast<std::uint32_t>(rhs.tie)]);
        });
    }
    std::vector<std::uint32_t> order;
    order.reserve(entries.size());
    for (const auto& entry : entries) {
        order.push_back(static_cast<std::uint32_t>(entry.tie));
    }
    return order;
}

} // namespace

std::vector<LauncherCommand> rank(const std::vector<LauncherCommand>& commands, std::string_view query,
                                  const CancellationToken* token) {
    const auto candidates = rankedCandidates(commands, nullptr, {}, query, token);
    std::vector<LauncherCommand> ranked;
    ranked.reserve(candidates.size());
    for (const auto index : rankedOrder(candidates)) {
        ranked.push_back(*candidates[index].command);
    }
    return ranked;
}

std::vector<std::uint32_t> rank(const CommandCatalog& catalog, const std::vector<LauncherCommand>& further,
                                std::string_view query, const CancellationToken* token) {
    const auto candidates = rankedCandidates(catalog.commands(), &catalog, further, query, token);
    std::vector<std::uint32_t> positions;
    positions.reserve(candidates.size());
    for (const auto index : rankedOrder(candidates)) {
        positions.push_back(candidates[index].position);
    }
    return positions;
}

std::vector<LauncherCommand> filter(const std::vector<LauncherCommand>& commands, std::string_view query,
                                    const CancellationToken* token) {
    const auto tokens = queryTokens(query);
    if (tokens.empty()) {
        return commands;
    }
    std::vector<LauncherCommand> kept;
    for (const auto& command : commands) {
        if (!isCancelled(token) && totalScore(command, tokens)) {
            kept.push_back(command);
        }
    }
    return kept;
}

} // namespace kestrovane::CommandScorer
