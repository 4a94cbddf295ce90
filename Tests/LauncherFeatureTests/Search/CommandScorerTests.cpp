/*
 * Checks ranking, filtering and text preparation against small hand-written lists whose order can
 * be worked out by eye. Ranking sorts what it keeps, whereas the filters keep the input order, so
 * several tests run the same sample commands through both. The last tests set the two text forms
 * side by side: the exact title key folds accents, while query tokens keep them.
 */
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "LauncherFeature/Search/ActionScorer.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/CommandScorer.hpp"
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"
#include "SearchTestCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::searchtests;

namespace {

using Ids = std::vector<std::string>;

// The input order differs from the ranked order on purpose. zoom-b stands before zoom-a, so a
// ranking that fell back on input order instead of ids would fail, and Maps has the one priority
// that is set, which lifts it over Café and Mail.
std::vector<LauncherCommand> sampleCatalog() {
    return {
        makeCommand({.id = "app:mail", .title = "Mail", .keywords = {"email"}}),
        makeCommand({.id = "app:safari", .title = "Safari", .category = CommandCategory::extensions}),
        makeCommand({.id = "calc:answer",
                     .title = "Web answer",
                     .category = CommandCategory::calculator,
                     .keywords = {"safari"}}),
        makeCommand({.id = "sys:zoom-b", .title = "zoom", .category = CommandCategory::system}),
        makeCommand({.id = "sys:zoom-a", .title = "Zoom", .category = CommandCategory::system}),
        makeCommand({.id = "app:maps", .title = "Maps", .priority = -1}),
        makeCommand({.id = "app:cafe", .title = "Caf\u00e9"}),
    };
}

} // namespace

// Each query isolates one rule. Blank queries give every command the same score, so the remaining
// sort keys alone decide the order, and a query of spaces must behave like an empty one.
TEST(CommandScorerTests, RankingOrdersByScoreThenCategoryPriorityTitleAndId) {
    struct Case {
        std::string query;
        Ids expected;
    };
    const std::vector<Case> cases = {
        // Blank queries drop nothing: category, then priority, then title, then id.
        {"", {"calc:answer", "app:maps", "app:cafe", "app:mail", "sys:zoom-a", "sys:zoom-b", "app:safari"}},
        {"   ", {"calc:answer", "app:maps", "app:cafe", "app:mail", "sys:zoom-a", "sys:zoom-b", "app:safari"}},
        // A title prefix (850) beats a keyword prefix (430) whatever the categories.
        {"saf", {"app:safari", "calc:answer"}},
        // Equal scores: the earlier category, then the smaller priority.
        {"ma", {"app:maps", "app:mail"}},
        // "zoom" and "Zoom" compare equal as titles, so the ids decide.
        {"zoom", {"sys:zoom-a", "sys:zoom-b"}},
        // Every token must match; the second word drops the mail application.
        {"ma ps", {"app:maps"}},
        {"mail ps", {}},
        // Ranking does not fold accents: "cafe" misses "Café", "caf" is its prefix.
        {"cafe", {}},
        {"caf", {"app:cafe"}},
        {"CAF\u00c9", {"app:cafe"}},
    };
    const auto catalog = sampleCatalog();
    for (const auto& item : cases) {
        EXPECT_EQ(ids(CommandScorer::rank(catalog, item.query)), item.expected) << "query: " << item.query;
    }
}

// In the second query the repeated word breaks the tie between a and c: c gains another 850 for
// "op" at the start of its title, a only 720 for "op" at a later word.
TEST(CommandScorerTests, RankingAddsTheScoresOfEveryTokenRepeatsIncluded) {
    const std::vector<LauncherCommand> catalog = {
        makeCommand({.id = "a", .title = "Chrome Opener"}),                   // op 720, chr 850
        makeCommand({.id = "b", .title = "Chromium", .keywords = {"opera"}}), // op 430, chr 850
        makeCommand({.id = "c", .title = "Open Chrome"}),                     // op 850, chr 720
    };
    // a and c tie at 1570 and go by title; b has 1280.
    EXPECT_EQ(ids(CommandScorer::rank(catalog, "op chr")), (Ids{"a", "c", "b"}));
    // The repeated word counts twice: c 2420, a 2290, b 1710.
    EXPECT_EQ(ids(CommandScorer::rank(catalog, "op op chr")), (Ids{"c", "a", "b"}));
}

TEST(CommandScorerTests, CancelledRankingReturnsNothing) {
    CancellationToken token;
    token.cancel();
    const auto catalog = sampleCatalog();
    // An empty query would otherwise return the whole sample, so an empty result here can come
    // only from the cancellation.
    EXPECT_TRUE(CommandScorer::rank(catalog, "", &token).empty());
    EXPECT_TRUE(CommandScorer::rank(catalog, "ma", &token).empty());
    EXPECT_TRUE(CommandScorer::filter(catalog, "ma", &token).empty());
}

// Compares the overload that takes a prepared catalogue and further commands with the one that
// ranks a plain list. Both must give the same ids in the same order.
TEST(CommandScorerTests, PreparedCatalogueRanksExactlyAsTheTitlesCompare) {
    // Titles that differ only in case or accents, equal titles with different ids,
    // and further commands outside the catalogue interleave with it.
    std::vector<LauncherCommand> commands;
    const std::vector<std::string> titles = {"zeta", "Alpha", "alpha",       "\u00c9clair", "eclair", "Beta",
                                             "beta", "Gamma", "\u00e9clair", "Zeta",        "delta",  "Delta"};
    for (std::size_t index = 0; index < titles.size(); ++index) {
        // Ids count down while positions go up, so equal titles have to change places: "Beta" gets
        // c7 and "beta" c6, and the later one must come first.
        commands.push_back(makeCommand({.id = "c" + std::to_string(titles.size() - index), .title = titles[index]}));
    }
    // One title equals a catalogue title, so its place depends on the id, and the other falls
    // between two of them. Simply appending the further commands after the catalogue would fail.
    const std::vector<LauncherCommand> further = {
        makeCommand({.id = "f1", .title = "Beta"}),
        makeCommand({.id = "f2", .title = "alphabet"}),
    };
    auto everything = commands;
    everything.insert(everything.end(), further.begin(), further.end());
    const auto catalog = CommandCatalog::make(commands);
    for (const std::string query : {"", "a", "e", "ta"}) {
        // The prepared overload returns positions, so the ids are read from the combined list in
        // the same order, catalogue first.
        EXPECT_EQ(ids(CommandScorer::rank(*catalog, further, query, nullptr), everything),
                  ids(CommandScorer::rank(everything, query)))
            << "query: " << query;
    }
}

// "ma" gives Mail before Maps here, the reverse of their ranked order, because the filter ignores
// priority. The zoom commands likewise stay as listed.
TEST(CommandScorerTests, ScopeFilterKeepsMatchingCommandsInTheirOwnOrder) {
    const auto catalog = sampleCatalog();
    EXPECT_EQ(ids(CommandScorer::filter(catalog, " \n")), ids(catalog));
    EXPECT_EQ(ids(CommandScorer::filter(catalog, "ma")), (Ids{"app:mail", "app:maps"}));
    EXPECT_EQ(ids(CommandScorer::filter(catalog, "zoom")), (Ids{"sys:zoom-b", "sys:zoom-a"}));
}

TEST(CommandScorerTests, ActionFilterSearchesTitleSubtitleAndShortcutLabels) {
    const auto action = [](std::string id, std::string title, std::string subtitle,
                           std::optional<LauncherKeyboardShortcut> shortcut) {
        LauncherAction result{.id = std::move(id),
                              .title = std::move(title),
                              .subtitle = std::move(subtitle),
                              .commandAction = CommandAction::Noop{}};
        result.shortcut = std::move(shortcut);
        return result;
    };
    const std::vector<LauncherAction> actions = {
        action("copy", "Copy Path", "", LauncherKeyboardShortcut("Shift Cmd C")),
        action("open", "Open", "With the default application", LauncherKeyboardShortcut("Return")),
        action("reveal", "Show in File Manager", "", std::nullopt),
    };
    // Reduces the kept actions to their ids, so both the selection and its order are compared.
    const auto filtered = [&](std::string_view query) {
        Ids result;
        for (const auto& kept : ActionScorer::filter(actions, query)) {
            result.push_back(kept.id);
        }
        return result;
    };
    EXPECT_EQ(filtered("  "), (Ids{"copy", "open", "reveal"}));
    // Shortcut labels name the Linux keys: Cmd is Ctrl here.
    EXPECT_EQ(filtered("ctrl"), (Ids{"copy"}));
    // Words may match in different fields of one action: "DEFAULT" is in the subtitle, and "ret"
    // begins the shortcut label Return.
    EXPECT_EQ(filtered("DEFAULT ret"), (Ids{"open"}));
    // Both words are in the title but not next to each other, so the query is not matched as one
    // phrase.
    EXPECT_EQ(filtered("show manager"), (Ids{"reveal"}));
    // Each word matches a different action and no action matches both, so nothing is kept.
    EXPECT_EQ(filtered("copy open"), Ids{});
}

// Spaces at the ends are dropped and inner runs become one space. Titles that differ only in case,
// accents or spacing therefore share a key, and blank text gives an empty one.
TEST(LauncherTextNormalizerTests, ExactTitleKeyFoldsCaseAndAccentsAndCollapsesSpaces) {
    EXPECT_EQ(LauncherTextNormalizer::normalize("  Cr\u00e8me   Br\u00fbl\u00e9e\n"), "creme brulee");
    EXPECT_EQ(LauncherTextNormalizer::normalize("SAFARI"), LauncherTextNormalizer::normalize("Safari"));
    EXPECT_EQ(LauncherTextNormalizer::normalize(" \t "), "");
}

// Repeated words are kept, because ranking adds a score for each occurrence. Any run of spaces,
// tabs or line breaks separates words, and blank text yields no tokens instead of one empty token.
TEST(LauncherTextNormalizerTests, QueryTokensLowerCaseWithoutFoldingAccents) {
    EXPECT_EQ(LauncherTextNormalizer::queryTokens("  Caf\u00c9  Open\tOPEN \n"),
              (std::vector<std::string>{"caf\u00e9", "open", "open"}));
    EXPECT_TRUE(LauncherTextNormalizer::queryTokens(" \n ").empty());
}
