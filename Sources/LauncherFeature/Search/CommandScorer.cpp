#include "LauncherFeature/Search/CommandScorer.hpp"

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/Text.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/CommandSearchTable.hpp"
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"
#include "LauncherFeature/Search/SearchTextSignature.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

namespace kestrovane::CommandScorer {
namespace {

constexpr std::uint32_t noTitleOrder = std::numeric_limits<std::uint32_t>::max();

// One command with its ranking keys copied beside it, so the sort reads them
// without following the command's pointers.
struct Candidate {
    const LauncherCommand* command;
    std::int64_t score;
    std::int64_t priority;
    std::uint32_t titleOrder; // noTitleOrder: compare the titles themselves
    std::uint32_t position;
    int categoryOrder;
};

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
        if (const auto ids = lhs.command->id().compare(rhs.command->id()); ids != 0) {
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

// Ranks `commands` followed by `further`. Where `catalog` holds the commands, they
// are scored from its packed search table, skipped by its signatures and their
// titles compared through its title order.
std::vector<Candidate> rankedCandidates(std::span<const LauncherCommand> commands, const CommandCatalog* catalog,
                                        std::span<const LauncherCommand> further, std::string_view query,
                                        const CancellationToken* token) {
    std::vector<Candidate> candidates;
    if (isCancelled(token)) {
        return candidates;
    }
    const auto tokens = queryTokens(query);
    const auto querySignature = signatureOf(tokens);
    const auto* titleOrder = catalog != nullptr ? &catalog->titleOrder() : nullptr;
    // A blank query keeps every command, so it has no use for the table.
    const auto* table = catalog != nullptr && !tokens.empty() ? &catalog->searchTable() : nullptr;
    const auto count = commands.size() + further.size();
    candidates.reserve(tokens.empty() ? count : count / 4);
    for (std::size_t index = 0; index < count; ++index) {
        if (!tokens.empty() && isCancelled(token)) {
            break; // what was scored so far is still sorted and returned
        }
        const auto position = static_cast<std::uint32_t>(index);
        if (index < commands.size() && table != nullptr) {
            if (!table->mayMatch(index, querySignature)) {
                continue;
            }
            const auto total =
                totalScore(tokens, [&](std::string_view queryToken) { return table->score(index, queryToken); });
            if (total) {
                candidates.push_back({&commands[index], *total, table->priority(index), (*titleOrder)[index], position,
                                      table->categoryOrder(index)});
            }
            continue;
        }
        const bool inCatalogue = index < commands.size();
        const auto& command = inCatalogue ? commands[index] : further[index - commands.size()];
        const auto order = inCatalogue && titleOrder != nullptr ? (*titleOrder)[index] : noTitleOrder;
        if (const auto total = totalScore(command, tokens)) {
            candidates.push_back({&command, *total, command.search().priority(), order, position,
                                  sortOrder(command.identity().category)});
        }
    }
    std::sort(candidates.begin(), candidates.end(), Precedes{});
    return candidates;
}

} // namespace

std::vector<LauncherCommand> rank(const std::vector<LauncherCommand>& commands, std::string_view query,
                                  const CancellationToken* token) {
    std::vector<LauncherCommand> ranked;
    const auto candidates = rankedCandidates(commands, nullptr, {}, query, token);
    ranked.reserve(candidates.size());
    for (const auto& candidate : candidates) {
        ranked.push_back(*candidate.command);
    }
    return ranked;
}

std::vector<const LauncherCommand*> rank(const CommandCatalog& catalog, const std::vector<LauncherCommand>& further,
                                         std::string_view query, const CancellationToken* token) {
    const auto candidates = rankedCandidates(catalog.commands(), &catalog, further, query, token);
    std::vector<const LauncherCommand*> ranked;
    ranked.reserve(candidates.size());
    for (const auto& candidate : candidates) {
        ranked.push_back(candidate.command);
    }
    return ranked;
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
