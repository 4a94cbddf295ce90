/*
 * Checks how a query travels through the search coordinator to the catalog, the selection, an open
 * command scope and file search. The fixture searches three apps whose titles start with "Sa" and
 * moves time forward by hand, so delayed work runs when a test advances the executor and settles.
 * Coordinator events are flattened to strings and scope queries are collected, which lets a test
 * compare what happened before and after one step.
 */
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"

#include "CatalogFixture.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;
namespace Selected = LauncherSelections;

namespace {

// The coordinator is held by pointer because it needs the dereferenced catalog, so it is created
// in the constructor body once build() has run.
struct SearchFixture : CatalogFixture {
    LauncherCommandSelectionSession selection;
    std::shared_ptr<LauncherScopeEventSink> scopeEvents = std::make_shared<LauncherScopeEventSink>();
    LauncherCommandScopeSession scope{scopeEvents};
    std::vector<std::string> scopeQueries;
    // Stands in for the store's visible total, which the coordinator reads and writes through the
    // pair of hooks below.
    std::int64_t storeTotal = 0;
    std::vector<std::string> events;
    std::unique_ptr<LauncherSearchInteractionCoordinator> search;

    SearchFixture()
        : CatalogFixture({searchtests::makeCommand({.id = "app:safari", .title = "Safari"}),
                          searchtests::makeCommand({.id = "app:sage", .title = "Sage"}),
                          searchtests::makeCommand({.id = "app:saw", .title = "Saw"})}) {
        build();
        search = std::make_unique<LauncherSearchInteractionCoordinator>(
            *catalog, selection, scope,
            LauncherSearchInteractionCoordinator::ScopeHooks{
                .setScopeQuery = [this](const std::string& query) { scopeQueries.push_back(query); },
                .storeVisibleTotalCount = [this] { return storeTotal; },
                .setStoreVisibleTotalCount = [this](std::int64_t total) { storeTotal = total; },
            });
        // Each event that is not a status change is logged as "clear expanded tracking". A new
        // event kind needs its own branch here, or it will be logged under that text.
        search->onEvent = [this](const LauncherSearchInteractionEvent& event) {
            if (const auto* status = event.as<LauncherSearchInteractionEvent::StatusChanged>()) {
                events.push_back("status " + status->text);
            } else {
                events.push_back("clear expanded tracking");
            }
        };
        // The catalog starts only after the hooks and onEvent are in place, so whatever starting
        // it triggers is recorded too.
        catalog->start();
        settle();
    }

    // Types with no tracking destination open, then waits 55 ms, which is enough for the catalog
    // to refresh. The file search checks advance a further 180 or 200 ms.
    void type(const std::string& query) {
        search->updateQuery(query, false);
        main.advance(55ms);
        settle();
    }
};

} // namespace

TEST(LauncherSearchInteractionCoordinatorTests, TypedQueriesRefreshAndSelectTheFirstRow) {
    SearchFixture f;
    f.type("sa");
    EXPECT_EQ(searchtests::ids(f.search->selectableCommands()),
              (std::vector<std::string>{"app:safari", "app:sage", "app:saw"}));
    EXPECT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:safari"}));
    EXPECT_EQ(f.selection.source(), SelectionSource::query);
    EXPECT_EQ(f.events.back(), "clear expanded tracking");

    // A programmatic refresh keeps a selection that is still listed.
    f.selection.select("app:saw", SelectionSource::keyboard);
    // "app:saw" is the last of the three rows, so a refresh that reselected the first row would
    // show up as "app:safari".
    f.search->setQuery("sa");
    f.settle();
    EXPECT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:saw"}));

    // The same text again does nothing at all.
    const auto eventCount = f.events.size();
    f.search->updateQuery("sa", false);
    EXPECT_EQ(f.events.size(), eventCount);
}

TEST(LauncherSearchInteractionCoordinatorTests, ATrackingDestinationOnlyTakesTheQuery) {
    SearchFixture f;
    f.type("sa");
    // Set beforehand so the test can see that typing clears this preference even when the query
    // goes no further.
    f.selection.setPrefersMediaPlaybackOnPresentation(true);
    const auto eventCount = f.events.size();
    // Lets any file search still pending from "sa" run before the calls are counted. Otherwise it
    // could fire after the next query and be mistaken for one caused by "saw".
    f.main.advance(200ms);
    const auto fileSearches = f.fileSearch->calls.size();
    // Passing true says a tracking destination is showing. The coordinator keeps the new text,
    // while the catalog stays on "sa" and no event or file search follows.
    f.search->updateQuery("saw", true);
    f.main.advance(200ms);
    f.settle();
    EXPECT_EQ(f.search->query(), "saw");
    EXPECT_EQ(f.catalog->query(), "sa");
    EXPECT_EQ(f.events.size(), eventCount);
    EXPECT_FALSE(f.selection.state().prefersMediaPlaybackOnPresentation);
    EXPECT_EQ(f.fileSearch->calls.size(), fileSearches);
}

TEST(LauncherSearchInteractionCoordinatorTests, AnOpenScopeGetsTheQueryAndNoFileSearchStarts) {
    SearchFixture f;
    f.scope.open("Store", {}, std::nullopt, std::nullopt, std::nullopt, {});
    f.type("safari");
    f.main.advance(200ms);
    // The scope receives the query exactly once. The 255 ms that have passed by now exceed the 235
    // ms after which the next test finds a file search started.
    EXPECT_EQ(f.scopeQueries, std::vector<std::string>{"safari"});
    EXPECT_TRUE(f.fileSearch->calls.empty());
}

TEST(LauncherSearchInteractionCoordinatorTests, ArrivingFileResultsNeverTakeTheSelection) {
    SearchFixture f;
    f.type("sa");
    f.selection.select("app:saw", SelectionSource::keyboard);
    f.main.advance(180ms);
    ASSERT_EQ(f.fileSearch->calls.size(), 1u);
    // The test delivers the result itself, after the keyboard selection was made, which reproduces
    // a slow search. The new file row joins the three apps to make four.
    f.fileSearch->calls[0].completion(
        {searchtests::makeCommand({.id = "file:/sa.txt", .title = "sa.txt", .category = CommandCategory::fileSearch})});
    f.settle();
    EXPECT_EQ(f.search->selectableCommands().size(), 4u);
    EXPECT_EQ(f.selection.selection(), LauncherSelection(Selected::Command{"app:saw"}));
    // The source must survive as well as the row: a reselection of the same row by the query would
    // leave a different source.
    EXPECT_EQ(f.selection.source(), SelectionSource::keyboard);
}
