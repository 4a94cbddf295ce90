// The catalogue's ranking skips commands by their prepared signatures, and the visible
// list reads catalogue commands' categories and usage counts from prepared tables;
// these tests build generated catalogues' lists both ways and require the same list,
// command for command.
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/CommandScorer.hpp"
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"
#include "LauncherFeature/Search/LauncherVisibleCommandsBuilder.hpp"
#include "SearchTestCommands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::searchtests;

namespace {

// Pieces of titles, keywords and subtitles: mixed case, precomposed and decomposed
// accents, letters that change length when lower-cased, punctuation, digits, emoji.
constexpr std::array pieces = {
    "Mail",       "mail",
    "MAP",        "ma",
    "Caf\u00e9",  "cafe\u0301",
    "CAF\u00c9",  "Cafe",
    "\u00c4",     "A\u0308",
    "\u00e4rg",   "stra\u00dfe",
    "\u0130",     "i\u0307",
    "\u03a9",     "\u03c9mega",
    "-",          "'",
    ".",          " ",
    "  ",         "_",
    "/",          "(",
    "15",         "2",
    "\U0001F44D", "e",
    "\u0301",     "o",
    "Open",       "OPEN",
    "op",         "Chrome",
    "chr",        "na\u00efve",
    "x",          "\u65e5\u672c",
    "\u00df",     "\r\n",
};

// Takes each random choice from one engine, so a seed fixes a catalogue together with its queries,
// and the seed in a failure message is enough to replay it. Adding, removing or reordering a draw
// changes everything generated after it. The standard leaves the distribution's algorithm open, so
// another standard library may generate different data from the same seed.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    // Returns 0 to bound - 1. The bound must be at least 1, since 0 would wrap around to the
    // largest size, so callers check for emptiness first or add one.
    std::size_t below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_); }

    // May return an empty string. Pieces are joined without separators, so a combining accent can
    // attach to the letter before it: "e" followed by U+0301 becomes one character.
    std::string text(std::size_t maximumPieces) {
        std::string result;
        // The count is drawn once, when the loop starts, not on each pass.
        for (auto count = below(maximumPieces + 1); count > 0; --count) {
            result += pieces[below(pieces.size())];
        }
        return result;
    }

    // The index is the number of commands generated so far and only widens the range of ids.
    // Indexes 0 to 3 choose among c0 to c3, while index 38 chooses among c0 to c12, so repeated
    // ids are common.
    LauncherCommand command(std::size_t index) {
        std::vector<std::string> keywords;
        for (auto count = below(3); count > 0; --count) {
            keywords.push_back(text(3));
        }
        constexpr std::array categories = {CommandCategory::calculator, CommandCategory::applications,
                                           CommandCategory::system, CommandCategory::extensions,
                                           CommandCategory::fileSearch};
        // Few ids and priorities, so ties reach the title, the id and the input order;
        // now and then a priority too large for the sort's packed key.
        const auto priority =
            below(10) == 0 ? (below(2) == 0 ? 40'000 : -40'000) : static_cast<std::int64_t>(below(3)) - 1;
        // Members of a braced list are initialised from left to right, so the draws made inside it
        // happen in a fixed order.
        return makeCommand({.id = "c" + std::to_string(below(4 + index / 4)),
                            .title = text(5),
                            .category = categories[below(categories.size())],
                            .subtitle = below(2) == 0 ? std::string() : text(4),
                            .keywords = std::move(keywords),
                            .priority = priority,
                            // A few usage keys shared between commands; most count under their id.
                            .usageKey = below(3) == 0 ? std::optional("u" + std::to_string(below(4))) : std::nullopt});
    }

    // Counts, some negative, for some of the shared usage keys and ids.
    LauncherUsageCounts usageCounts(std::size_t commandCount) {
        // At most four entries. A key drawn twice keeps its later count.
        LauncherUsageCounts counts;
        for (auto count = below(5); count > 0; --count) {
            // Uses the same two families of keys as the generated commands, so many counts belong
            // to a real command and some to none.
            const auto key =
                below(2) == 0 ? "u" + std::to_string(below(4)) : "c" + std::to_string(below(4 + commandCount / 4));
            // Gives -3 to 3. Zero is possible too, and must rank like a command with no entry at
            // all.
            counts[key] = static_cast<std::int64_t>(below(7)) - 3;
        }
        return counts;
    }

    // Words cut from the catalogue's own texts at character boundaries, so most
    // queries match something, with their case changed now and then and an
    // occasional word from nowhere.
    std::string query(const std::vector<LauncherCommand>& commands) {
        std::string result;
        for (auto words = 1 + below(4); words > 0; --words) {
            std::string word;
            // The emptiness check also protects the draw from the commands below. A word made here
            // can be empty, and so can one cut from an empty subtitle, so a whole query may turn
            // out blank.
            if (below(5) == 0 || commands.empty()) {
                word = text(2);
            } else {
                const auto& command = commands[below(commands.size())];
                const auto& keywords = command.search().keywords();
                // One time in three a keyword is used, if the command has any. Otherwise subtitle
                // and title are equally likely.
                const auto source = below(3) == 0 && !keywords.empty() ? keywords[below(keywords.size())]
                                    : below(2) == 0                    ? command.presentation().subtitle
                                                                       : command.presentation().title;
                // Splitting into graphemes keeps a letter together with its combining accent, so a
                // cut never leaves half a character.
                const auto characters = text::graphemes(source);
                if (!characters.empty()) {
                    // Takes one to three characters without running past the end. With five
                    // characters and a start of 3, the limit is min(3, 2) = 2, so the end is 4 or
                    // 5.
                    const auto start = below(characters.size());
                    // Mostly short, as typed words are.
                    const auto end = start + 1 + below(std::min<std::size_t>(3, characters.size() - start));
                    for (auto index = start; index < end; ++index) {
                        word += characters[index];
                    }
                }
            }
            // Ranking lower-cases its tokens, so this should change no match. It also brings in
            // letters whose length changes with case.
            if (below(4) == 0) {
                word = text::uppercased(word);
            }
            // Doubled and trailing spaces check that splitting into tokens produces no empty ones.
            result += word + (below(3) == 0 ? "  " : " ");
        }
        return result;
    }

private:
    std::mt19937 random_;
};

// The ranking without anything prepared: every command scored, the whole list
// sorted by score, category, priority, collated title and id, input order last.
std::vector<std::size_t> fullScan(const std::vector<LauncherCommand>& commands, std::string_view query) {
    // Uses the same tokenizer and the same per-command score as the ranking under test, so a
    // difference points to skipping or ordering, not to scoring.
    const auto tokens = LauncherTextNormalizer::queryTokens(query);
    struct Scored {
        std::size_t position;
        std::int64_t score;
    };
    std::vector<Scored> scored;
    for (std::size_t position = 0; position < commands.size(); ++position) {
        // Starts at zero instead of empty, so a query without tokens keeps each command with a
        // score of 0.
        std::optional<std::int64_t> total = 0;
        for (const auto& token : tokens) {
            const auto score = commands[position].search().score(token);
            // A token that misses empties the total, and it stays empty because later additions
            // need both values. One miss therefore drops the command whatever the other tokens
            // score.
            total = score && total ? std::optional<std::int64_t>(*total + *score) : std::nullopt;
        }
        if (total) {
            scored.push_back({position, *total});
        }
    }
    // The sort has to be stable: generated ids repeat, so two commands can tie on every key, and
    // then their input order decides.
    std::stable_sort(scored.begin(), scored.end(), [&](const Scored& lhs, const Scored& rhs) {
        const auto& left = commands[lhs.position];
        const auto& right = commands[rhs.position];
        if (lhs.score != rhs.score) {
            // Only the score sorts downwards. Category and priority put the smaller value first.
            return lhs.score > rhs.score;
        }
        const auto leftCategory = sortOrder(left.identity().category);
        const auto rightCategory = sortOrder(right.identity().category);
        if (leftCategory != rightCategory) {
            return leftCategory < rightCategory;
        }
        if (left.search().priority() != right.search().priority()) {
            return left.search().priority() < right.search().priority();
        }
        // The comparison ignores case, so titles such as "MAIL" and "mail" count as equal and pass
        // on to the id.
        if (const auto titles =
                text::localizedCaseInsensitiveCompare(left.presentation().title, right.presentation().title);
            titles != 0) {
            return titles < 0;
        }
        return left.id() < right.id();
    });
    // Positions are returned instead of ids, because repeated ids could hide two commands in the
    // wrong order.
    std::vector<std::size_t> positions;
    for (const auto& item : scored) {
        positions.push_back(item.position);
    }
    return positions;
}

} // namespace

// Each catalogue is ranked through its prepared form and by the plain scan, and the two lists of
// positions must be identical. Up to two further commands are passed beside the catalogue, as they
// have no prepared data in it.
TEST(CommandScorerDifferentialTests, PreparedCatalogueRanksLikeAFullScanOfGeneratedCatalogues) {
    constexpr std::uint32_t catalogues = 3000;
    constexpr int queriesPerCatalogue = 4;
    // Counts matches over the whole run. The final check needs more than 3000 × 4 = 12,000, which
    // is more than one match per query on average.
    std::size_t matched = 0;
    for (std::uint32_t seed = 1; seed <= catalogues; ++seed) {
        Generator generator(seed);
        std::vector<LauncherCommand> commands;
        for (auto count = generator.below(40); count > 0; --count) {
            commands.push_back(generator.command(commands.size()));
        }
        // Their indexes start again at zero, so their ids fall in c0 to c3 and often collide with
        // catalogue ids.
        std::vector<LauncherCommand> further;
        for (auto count = generator.below(3); count > 0; --count) {
            further.push_back(generator.command(further.size()));
        }
        // The catalogue comes first and the further commands after it. The ranking numbers its
        // results the same way, so a position at or beyond commands.size() means a further
        // command.
        auto everything = commands;
        everything.insert(everything.end(), further.begin(), further.end());
        const auto catalog = CommandCatalog::make(commands);
        for (int round = 0; round < queriesPerCatalogue; ++round) {
            const auto query = generator.query(everything);
            const auto ranked = CommandScorer::rank(*catalog, further, query, nullptr);
            const std::vector<std::size_t> positions(ranked.begin(), ranked.end());
            // Stops at the first difference. The query is printed too, since four are drawn from
            // each seed.
            ASSERT_EQ(positions, fullScan(everything, query)) << "seed " << seed << ", query \"" << query << "\"";
            matched += positions.size();
        }
    }
    // The generated queries must match often enough for the comparison to mean much.
    EXPECT_GT(matched, catalogues * queriesPerCatalogue);
}

// The visible list of a typed query from a full scan: the ranked commands without
// the files, in usage order behind the catalogue commands the query names exactly,
// then the file results, sectioned as any list is.
TEST(CommandScorerDifferentialTests, VisibleListOfAQueryMatchesAFullScanInUsageOrder) {
    constexpr std::uint32_t catalogues = 1000;
    for (std::uint32_t seed = 1; seed <= catalogues; ++seed) {
        Generator generator(seed);
        std::vector<LauncherCommand> commands;
        for (auto count = generator.below(40); count > 0; --count) {
            commands.push_back(generator.command(commands.size()));
        }
        VisibleCommandsSnapshot snapshot;
        for (auto count = generator.below(3); count > 0; --count) {
            snapshot.rankedAnswers.push_back(generator.command(snapshot.rankedAnswers.size()));
        }
        for (auto count = generator.below(3); count > 0; --count) {
            // The loop counts down, so with two results the first is an application and the second
            // has the file search category. File results must be kept whatever their category.
            snapshot.fileSearchResults.push_back(
                makeCommand({.id = "file" + std::to_string(count),
                             .title = generator.text(2),
                             .category = count == 1 ? CommandCategory::fileSearch : CommandCategory::applications}));
        }
        auto everything = commands;
        everything.insert(everything.end(), snapshot.rankedAnswers.begin(), snapshot.rankedAnswers.end());
        // Only the generated commands go into the catalogue. The ranked answers stay outside it,
        // and that difference matters for exact names below.
        snapshot.commands = CommandCatalog::make(commands);
        // Now and then a command's whole title, which names that command exactly.
        snapshot.query = generator.below(5) == 0 && !commands.empty()
                             ? commands[generator.below(commands.size())].presentation().title
                             : generator.query(everything);
        snapshot.usageCounts = generator.usageCounts(commands.size());
        // A title or a generated query can be blank, and a blank query does not ask for the ranked
        // list modelled here. Skipping it leaves other seeds untouched, as each has its own
        // generator.
        if (text::trimmed(snapshot.query).empty()) {
            continue;
        }

        struct Candidate {
            LauncherCommand command;
            std::int64_t usage;
            bool namesQuery;
        };
        // This key folds case and accents and collapses spaces, so it is looser than the ranking's
        // tokens. A command still has to pass the ranking before its name is compared.
        const auto queryKey = LauncherTextNormalizer::normalize(snapshot.query);
        std::vector<Candidate> candidates;
        for (const auto position : fullScan(everything, snapshot.query)) {
            const auto& command = everything[position];
            const bool isReserved = std::any_of(snapshot.fileSearchResults.begin(), snapshot.fileSearchResults.end(),
                                                [&](const LauncherCommand& file) { return file.id() == command.id(); });
            // Files are shown only from the file results, so catalogue commands of that category
            // are left out, as is a command whose id a file result already uses.
            if (command.identity().category != CommandCategory::fileSearch && !isReserved) {
                // Looked up with find because operator[] would insert a zero entry and change the
                // snapshot before the builder sees it.
                const auto usage = snapshot.usageCounts.find(command.identity().usageKey);
                // A command with no recorded usage counts as 0, ahead of one with a negative
                // count. Only positions inside the catalogue can name the query, so a ranked
                // answer with the same title gets no promotion.
                candidates.push_back({command, usage == snapshot.usageCounts.end() ? 0 : usage->second,
                                      position < commands.size() &&
                                          LauncherTextNormalizer::normalize(command.presentation().title) == queryKey});
            }
        }
        // Stable, so commands used equally often stay in ranked order.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& lhs, const Candidate& rhs) { return lhs.usage > rhs.usage; });
        // Has to follow the usage sort, which would otherwise mix the named commands back in. For
        // example, if usage order is A (3), B (1), C (0) and only B names the query, the result is
        // B, A, C.
        std::stable_partition(candidates.begin(), candidates.end(),
                              [](const Candidate& candidate) { return candidate.namesQuery; });
        std::vector<LauncherCommand> expected;
        for (auto& candidate : candidates) {
            expected.push_back(std::move(candidate.command));
        }
        // File results go last in the order given, without being ranked or sorted by usage.
        expected.insert(expected.end(), snapshot.fileSearchResults.begin(), snapshot.fileSearchResults.end());

        const auto result = LauncherVisibleCommandsBuilder::build(snapshot);
        ASSERT_EQ(ids(result.visibleCommands), ids(expected))
            << "seed " << seed << ", query \"" << snapshot.query << "\"";
        // The expected sections come from the builder's own sectioning applied to the expected
        // list, so this checks that build() divides its list the same way, not the sectioning
        // rules themselves.
        const auto expectedSections = LauncherVisibleCommandsBuilder::sections(expected, snapshot.query, false);
        // Must stop the test on a mismatch, because the loop below indexes the result by the
        // expected number of sections.
        ASSERT_EQ(result.visibleSections.size(), expectedSections.size()) << "seed " << seed;
        for (std::size_t index = 0; index < expectedSections.size(); ++index) {
            EXPECT_EQ(result.visibleSections[index].id, expectedSections[index].id) << "seed " << seed;
            EXPECT_EQ(ids(result.visibleSections[index].commands), ids(expectedSections[index].commands))
                << "seed " << seed;
        }
    }
}
