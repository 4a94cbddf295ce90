/*
 * Checks how a snapshot of launcher state becomes the ordered list and the titled sections the
 * launcher shows. A test fills a snapshot with a query, a catalogue and optional answers, files,
 * suggestions, usage counts or a scope, builds it, and compares command ids. With a query, inline
 * answers and matching commands form the results and files follow; a blank query lists suggestions
 * and categories; a scope replaces the catalogue. The last tests call the usage ordering directly,
 * where order among equal counts matters.
 */
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "LauncherFeature/Search/LauncherVisibleCommandsBuilder.hpp"
#include "SearchTestCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::searchtests;

namespace {

using Ids = std::vector<std::string>;

// Reduces a section to what the tests compare, so one EXPECT_EQ covers grouping, titles and order.
// The subtitle is left out and has to be checked separately.
struct SectionShape {
    std::string id;
    std::string title;
    Ids commands;
    bool operator==(const SectionShape&) const = default;
};

std::vector<SectionShape> shapes(const std::vector<CommandSection>& sections) {
    std::vector<SectionShape> result;
    for (const auto& section : sections) {
        result.push_back({section.id, section.title, ids(section.commands)});
    }
    return result;
}

// Sets just the query and the catalogue. The scope stays unset, so the build takes the root path,
// and a test adds answers, files or counts to the returned snapshot.
VisibleCommandsSnapshot rootSnapshot(std::string query, std::vector<LauncherCommand> commands) {
    VisibleCommandsSnapshot snapshot;
    snapshot.query = std::move(query);
    snapshot.commands = CommandCatalog::make(std::move(commands));
    return snapshot;
}

// The category matters here: file-search commands are treated differently from catalogue commands,
// whatever their id looks like.
LauncherCommand file(std::string id, std::string title) {
    return makeCommand({.id = std::move(id), .title = std::move(title), .category = CommandCategory::fileSearch});
}

} // namespace

TEST(LauncherVisibleCommandsBuilderTests, InlineAnswerReplacesTheCatalogueCommandWithItsId) {
    auto snapshot = rootSnapshot("2+2", {makeCommand({.id = "calculator:2+2", .title = "2+2"}),
                                         makeCommand({.id = "app:other", .title = "2+2 Notes"})});
    snapshot.inlineAnswers = {
        makeCommand({.id = "calculator:2+2", .title = "4", .category = CommandCategory::calculator})};
    const auto result = LauncherVisibleCommandsBuilder::build(snapshot);
    EXPECT_EQ(ids(result.visibleCommands), (Ids{"calculator:2+2", "app:other"}));
    // Both candidates have the same id, so the title is what tells them apart: 4 comes from the
    // inline answer, 2+2 from the catalogue.
    EXPECT_EQ(result.visibleCommands.front().presentation().title, "4");
    EXPECT_EQ(shapes(result.visibleSections),
              (std::vector<SectionShape>{{"root:results", "Results", {"calculator:2+2", "app:other"}}}));
    // Outside a store scope the total is reported as zero.
    EXPECT_EQ(result.visibleStoreTotalCount, 0);
}

TEST(LauncherVisibleCommandsBuilderTests, InlineAnswersLeadUntilUsageReordersTheWholeList) {
    // Both catalogue titles match the prefix weath. The inline answers are kept although titles
    // such as Sunny and Import do not contain the query.
    auto snapshot = rootSnapshot("weath", {makeCommand({.id = "app:weather", .title = "Weather"}),
                                           makeCommand({.id = "app:weather-radar", .title = "Weather Radar"})});
    snapshot.inlineAnswers = {
        makeCommand({.id = "translation:x", .title = "weather", .category = CommandCategory::translation}),
        makeCommand({.id = "weather:here", .title = "Sunny", .category = CommandCategory::weather}),
        makeCommand({.id = "store:import", .title = "Import", .category = CommandCategory::extensions})};

    EXPECT_EQ(ids(LauncherVisibleCommandsBuilder::build(snapshot).visibleCommands),
              (Ids{"translation:x", "weather:here", "store:import", "app:weather", "app:weather-radar"}));

    // Run ten times, the radar moves ahead of the inline answers; the rest keep their order.
    snapshot.usageCounts = {{"app:weather-radar", 10}, {"unrelated", 3}};
    EXPECT_EQ(ids(LauncherVisibleCommandsBuilder::build(snapshot).visibleCommands),
              (Ids{"app:weather-radar", "translation:x", "weather:here", "store:import", "app:weather"}));
}

TEST(LauncherVisibleCommandsBuilderTests, ACommandTheQueryNamesExactlyLeadsTheRankedCommands) {
    // The files entry has the same title as stop but is a file-search command, so it appears in
    // none of the expected lists, not even for the exact query Stop Stopwatch.
    const std::vector<LauncherCommand> catalog = {
        makeCommand({.id = "start", .title = "Start Stopwatch"}),
        makeCommand({.id = "stop", .title = "Stop Stopwatch"}),
        makeCommand(
            {.id = "to-timestamp", .title = "Convert Date to Timestamp", .category = CommandCategory::extensions}),
        makeCommand({.id = "to-date", .title = "Convert Timestamp to Date", .category = CommandCategory::extensions}),
        makeCommand({.id = "cafe", .title = "Caf\u00e9"}),
        makeCommand({.id = "cafe-bar", .title = "Caf\u00e9 Bar"}),
        makeCommand({.id = "term-a", .title = "Terminal"}),
        makeCommand({.id = "term-b", .title = "Terminal"}),
        makeCommand({.id = "terminal-tools", .title = "Terminal Tools"}),
        makeCommand({.id = "files", .title = "Stop Stopwatch", .category = CommandCategory::fileSearch}),
    };
    struct Case {
        std::string query;
        LauncherUsageCounts usage;
        bool withInlineAnswer;
        Ids expected;
    };
    // The query stop is not a whole title, so one use is enough to put start first. With the full
    // title, stop leads even against four uses of start, and extra spaces or capitals in the query
    // make no difference. In the last case the single use lifts start above the answer, and stop,
    // with no uses, still precedes both; with no counts the answer stays in front.
    const std::vector<Case> cases = {
        // Without an exact title, usage and the title order rank as they always did.
        {"stop", {{"start", 1}}, false, {"start", "stop"}},
        {"convert", {}, false, {"to-timestamp", "to-date"}},
        // The named command comes first, whatever usage says of its sibling.
        {"Stop Stopwatch", {{"start", 1}}, false, {"stop", "start"}},
        {"  stop   STOPWATCH ", {{"start", 4}}, false, {"stop", "start"}},
        {"Convert Timestamp to Date", {}, false, {"to-date", "to-timestamp"}},
        // Case and accents fold as in the exact-title key.
        {"CAF\u00c9", {{"cafe-bar", 9}}, false, {"cafe", "cafe-bar"}},
        // Two commands of that title both lead, in usage order.
        {"terminal", {{"term-b", 2}, {"terminal-tools", 5}}, false, {"term-b", "term-a", "terminal-tools"}},
        // Inline answers keep their place; the named command is the first of the rest.
        {"Stop Stopwatch", {}, true, {"answer", "stop", "start"}},
        {"Stop Stopwatch", {{"start", 1}}, true, {"stop", "start", "answer"}},
    };
    for (const auto& c : cases) {
        // A new snapshot per case keeps the counts and the inline answer of one row from reaching
        // the next.
        auto snapshot = rootSnapshot(c.query, catalog);
        snapshot.usageCounts = c.usage;
        if (c.withInlineAnswer) {
            snapshot.inlineAnswers = {
                makeCommand({.id = "answer", .title = "Stoppuhr", .category = CommandCategory::translation})};
        }
        // The query is added to a failure message because it identifies the row that broke.
        EXPECT_EQ(ids(LauncherVisibleCommandsBuilder::build(snapshot).visibleCommands), c.expected) << c.query;
    }
}

TEST(LauncherVisibleCommandsBuilderTests, InlineTrackingAnswerHidesTheSavedParcelWithItsNumberOnly) {
    auto snapshot = rootSnapshot("parcel", {makeCommand({.id = "app:parcel", .title = "Parcel Tracker"})});
    // The saved parcels have ids that differ from the inline answer's, so a duplicate can be
    // recognised by tracking number alone. CA123 matches saved:1 and removes it; saved:2 has CA999
    // and stays, ahead of the catalogue command.
    snapshot.rankedAnswers = {makeTrackingCommand("saved:1", "CA123"), makeTrackingCommand("saved:2", "CA999")};
    snapshot.inlineAnswers = {makeTrackingCommand("tracking:CA123", "CA123")};
    EXPECT_EQ(ids(LauncherVisibleCommandsBuilder::build(snapshot).visibleCommands),
              (Ids{"tracking:CA123", "saved:2", "app:parcel"}));

    // An answer without a number yet must not hide every command that has none.
    snapshot.inlineAnswers = {makeTrackingCommand("tracking:pending", "")};
    EXPECT_EQ(ids(LauncherVisibleCommandsBuilder::build(snapshot).visibleCommands),
              (Ids{"tracking:pending", "saved:1", "saved:2", "app:parcel"}));
}

TEST(LauncherVisibleCommandsBuilderTests, FilesComeOnlyFromTheFileSearchAndGoLast) {
    // Two of these must not survive as catalogue commands. The stale entry has the file-search
    // category but is absent from the search results, and the PDF entry is an application by
    // category that shares its id with a real file result.
    auto snapshot = rootSnapshot("report", {file("file:/stale", "report.txt"),
                                            makeCommand({.id = "file:/home/a/report.pdf", .title = "Report"}),
                                            makeCommand({.id = "app:reporter", .title = "Reporter"})});
    // The files keep the order in which the search returned them, after the Results section and in
    // a section of their own.
    snapshot.fileSearchResults = {file("file:/home/a/report.pdf", "report.pdf"), file("file:/b", "report.md")};
    snapshot.usageCounts = {{"file:/b", 50}}; // usage does not move files ahead of the results
    const auto result = LauncherVisibleCommandsBuilder::build(snapshot);
    EXPECT_EQ(ids(result.visibleCommands), (Ids{"app:reporter", "file:/home/a/report.pdf", "file:/b"}));
    EXPECT_EQ(shapes(result.visibleSections),
              (std::vector<SectionShape>{{"root:results", "Results", {"app:reporter"}},
                                         {"root:files", "Files", {"file:/home/a/report.pdf", "file:/b"}}}));
}

TEST(LauncherVisibleCommandsBuilderTests, BlankQueryListsSuggestionsThenTheCatalogueByCategory) {
    // Kept in a variable because the same command goes into the catalogue and, as a suggestion,
    // into the suggested list.
    const auto mail = makeCommand({.id = "app:mail", .title = "Mail"});
    LauncherCommandCalendarMetadata meeting;
    meeting.startDate = WallTime{};
    // Two spaces count as a blank query, so no text matching takes place. The system command is
    // listed first on purpose: the Applications section must still come before System.
    auto snapshot = rootSnapshot(
        "  ", {makeCommand({.id = "sys:lock", .title = "Lock Screen", .category = CommandCategory::system}), mail,
               makeCommand({.id = "app:notes", .title = "Notes"}),
               makeCommand({.id = "event:standup",
                            .title = "Standup",
                            .category = CommandCategory::calendarEvents,
                            .calendar = meeting})});
    // Suggestions carry a prefixed id, yet the commands behind them must not be listed a second
    // time: Mail and Standup are missing from the category sections below.
    snapshot.suggestedCommands = {
        makeCommand({.id = "event:standup", .title = "Standup", .category = CommandCategory::calendarEvents})
            .suggestion(0),
        mail.suggestion(1)};
    // The file result is expected to be dropped, since a blank query shows no Files section.
    snapshot.fileSearchResults = {file("file:/x", "x")};
    // Even 99 uses do not move Notes above the suggestions.
    snapshot.usageCounts = {{"app:notes", 99}};
    const auto result = LauncherVisibleCommandsBuilder::build(snapshot);
    EXPECT_EQ(ids(result.visibleCommands),
              (Ids{"suggestion:event:standup", "suggestion:app:mail", "app:notes", "sys:lock"}));
    EXPECT_EQ(
        shapes(result.visibleSections),
        (std::vector<SectionShape>{{"suggestions", "Suggestions", {"suggestion:event:standup", "suggestion:app:mail"}},
                                   {"applications", "Applications", {"app:notes"}},
                                   {"system", "System", {"sys:lock"}}}));
}

TEST(LauncherVisibleCommandsBuilderTests, ScopesFilterByEveryWordUnlessTheirSourceMatchedTheQuery) {
    // Beta stands before Alpha so that a kept source order can be told from an alphabetical one.
    const std::vector<LauncherCommand> scoped = {makeCommand({.id = "b", .title = "Beta Tools"}),
                                                 makeCommand({.id = "a", .title = "Alpha Tools"}),
                                                 makeCommand({.id = "c", .title = "Gamma"})};
    struct Case {
        std::string query;
        bool isStore;
        bool isFilteredBySource;
        Ids expected;
        std::int64_t count;
    };
    // The query tools keeps Beta and Alpha but drops Gamma. Adding al leaves Alpha Tools, since
    // both words must match, in either order. No title contains art, yet the whole scope is
    // returned because its source has already filtered it. The store row is marked as filtered by
    // its source too, so it also keeps the three commands.
    const std::vector<Case> cases = {
        {" ", false, false, {"b", "a", "c"}, 0},  {"tools", false, false, {"b", "a"}, 0},
        {"tools al", false, false, {"a"}, 0},     {"tools al", true, true, {"b", "a", "c"}, 321},
        {"art", false, true, {"b", "a", "c"}, 0},
    };
    for (const auto& item : cases) {
        VisibleCommandsSnapshot snapshot;
        snapshot.query = item.query;
        // This root command matches the query tools, so it would show up if the catalogue leaked
        // into an active scope.
        snapshot.commands = CommandCatalog::make({makeCommand({.id = "root", .title = "Tools Root"})});
        snapshot.scopedCommands = scoped;
        snapshot.isStoreScopeActive = item.isStore;
        snapshot.isScopeFilteredBySource = item.isFilteredBySource;
        // The total is set in all rows, but the expected count is 321 just for the store row and 0
        // for the others.
        snapshot.visibleStoreTotalCount = 321;
        const auto result = LauncherVisibleCommandsBuilder::build(snapshot);
        EXPECT_EQ(ids(result.visibleCommands), item.expected) << item.query;
        EXPECT_EQ(result.visibleStoreTotalCount, item.count) << item.query;
    }
}

TEST(LauncherVisibleCommandsBuilderTests, ScopeSectionsGroupByTrimmedSectionTitle) {
    const auto sectioned = [](std::string id, std::optional<std::string> title, std::optional<std::string> subtitle) {
        return makeCommand({.id = std::move(id), .title = "x", .sectionTitle = title, .sectionSubtitle = subtitle});
    };
    // A missing title and an empty one both fall into the untitled main section, which takes no
    // subtitle even though command 3 brings one. Trimming turns the padded title of command 2 into
    // Recent, so command 4 joins it despite the entry between them. Sections appear in the order
    // of their first command.
    const auto sections = LauncherVisibleCommandsBuilder::scopeSections(
        {sectioned("1", std::nullopt, std::nullopt), sectioned("2", " Recent ", "Last week"),
         sectioned("3", "", "ignored"), sectioned("4", "Recent", "other")});
    EXPECT_EQ(shapes(sections),
              (std::vector<SectionShape>{{"scope:main", "", {"1", "3"}}, {"scope:Recent", "Recent", {"2", "4"}}}));
    // The first command of a section sets its subtitle; the one from command 4 is not used.
    EXPECT_EQ(sections[1].subtitle, "Last week");
    EXPECT_EQ(sections[0].subtitle, std::nullopt);
}

TEST(LauncherVisibleCommandsBuilderTests, CancelledBuildReturnsNothing) {
    // A blank query would list this command, so an empty result can be put down to the cancelled
    // token.
    auto snapshot = rootSnapshot("", {makeCommand({.id = "a", .title = "A"})});
    CancellationToken token;
    // Cancelled before the build starts, so the outcome does not depend on timing.
    token.cancel();
    const auto result = LauncherVisibleCommandsBuilder::build(snapshot, &token);
    EXPECT_TRUE(result.visibleCommands.empty());
    EXPECT_TRUE(result.visibleSections.empty());
}

TEST(LauncherVisibleCommandsBuilderTests, UsageOrderIsStableAndLeavesUncountedListsAlone) {
    // Commands b and d share a usage key, and counts are looked up by that key, not by the id.
    const std::vector<LauncherCommand> commands = {
        makeCommand({.id = "a", .title = "A"}), makeCommand({.id = "b", .title = "B", .usageKey = "shared"}),
        makeCommand({.id = "c", .title = "C"}), makeCommand({.id = "d", .title = "D", .usageKey = "shared"})};
    EXPECT_EQ(ids(LauncherVisibleCommandsBuilder::orderByUsage(commands, {})), (Ids{"a", "b", "c", "d"}));
    // With c at 5 and shared at 2, both b and d count 2 and keep their relative order; a has no
    // count and goes last.
    EXPECT_EQ(ids(LauncherVisibleCommandsBuilder::orderByUsage(commands, {{"shared", 2}, {"c", 5}})),
              (Ids{"c", "b", "d", "a"}));
}

TEST(LauncherVisibleCommandsBuilderTests, UsageOrderMatchesAFullStableSortByCount) {
    const std::vector<LauncherCommand> commands = {
        makeCommand({.id = "a", .title = "A"}), makeCommand({.id = "b", .title = "B", .usageKey = "shared"}),
        makeCommand({.id = "c", .title = "C"}), makeCommand({.id = "d", .title = "D", .usageKey = "shared"}),
        makeCommand({.id = "e", .title = "E"})};
    struct Case {
        LauncherUsageCounts counts;
        Ids expected;
    };
    // A command without a count ranks as zero, so negative counts sink below it: in the second row
    // e has 1, b and d have 0, c has -1 and a has -2. In the third row the count for d is ignored
    // because that command is counted under shared, which is 0, and x belongs to no command, so
    // the input order stands.
    const std::vector<Case> cases = {
        {{{"e", -1}, {"a", 3}}, {"a", "b", "c", "d", "e"}},
        {{{"a", -2}, {"c", -1}, {"e", 1}}, {"e", "b", "d", "c", "a"}},
        {{{"x", 9}, {"shared", 0}, {"d", 4}}, {"a", "b", "c", "d", "e"}},
        // A key 64 bytes longer than a used one must not take its count.
        {{{"e", 1}, {std::string(65, 'e'), 7}}, {"e", "a", "b", "c", "d"}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(ids(LauncherVisibleCommandsBuilder::orderByUsage(commands, testCase.counts)), testCase.expected);
    }
}
