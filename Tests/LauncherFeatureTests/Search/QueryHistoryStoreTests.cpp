/*
 * Checks the saved list of past launcher queries: how entries are cleaned, ordered, limited and
 * read back. Queries are recorded into an in-memory defaults store, and the tests compare both the
 * list and the JSON array under its key. A new history store built on the same defaults shows what
 * would survive a restart.
 */
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionPlatformFactory.hpp"
#include "LauncherFeature/Search/QueryHistoryStore.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrovane;

using Entries = std::vector<std::string>;

TEST(QueryHistoryStoreTests, KeepsTrimmedQueriesNewestFirstWithoutCaseDuplicates) {
    InMemoryUserDefaultsStore defaults;
    FakeClock clock;
    const auto history =
        LauncherInteractionPlatformFactory::live(defaults, clock, LauncherTelemetryClient::inert()).recorder.history;
    history.record("  safari \n");
    history.record("mail");
    // Nothing is left after trimming, so no entry is added.
    history.record(" \t ");
    // Matches safari when case is ignored: the older entry goes, and the new spelling takes the
    // front.
    history.record("SAFARI");
    EXPECT_EQ(history.entries(), (Entries{"SAFARI", "mail"}));
    EXPECT_EQ(defaults.jsonDataValue("Kestrovane.queryHistory.v1"), nlohmann::json::parse(R"(["SAFARI", "mail"])"));
    EXPECT_EQ(QueryHistoryStore(defaults).values(), (Entries{"SAFARI", "mail"}));
}

TEST(QueryHistoryStoreTests, KeepsAtMostOneHundredEntries) {
    InMemoryUserDefaultsStore defaults;
    QueryHistoryStore store(defaults);
    // One entry more than the limit, so the oldest, query 1, is dropped and query 2 becomes the
    // last.
    for (int index = 1; index <= 101; ++index) {
        store.record("query " + std::to_string(index));
    }
    ASSERT_EQ(store.values().size(), 100U);
    EXPECT_EQ(store.values().front(), "query 101");
    EXPECT_EQ(store.values().back(), "query 2");
    EXPECT_EQ(defaults.jsonDataValue("Kestrovane.queryHistory.v1")->size(), 100U);
}

TEST(QueryHistoryStoreTests, HandWrittenValueLosesOnlyItsDamagedElements) {
    InMemoryUserDefaultsStore defaults;
    // The number and the null are skipped, and the strings around them keep their order.
    defaults.setJsonData("Kestrovane.queryHistory.v1", nlohmann::json::parse(R"(["weather", 42, null, "notes"])"));
    EXPECT_EQ(QueryHistoryStore(defaults).values(), (Entries{"weather", "notes"}));

    // A value that is not an array, be it a plain string or an object, reads as an empty history.
    defaults.setString("Kestrovane.queryHistory.v1", "not data");
    EXPECT_TRUE(QueryHistoryStore(defaults).values().empty());
    defaults.setJsonData("Kestrovane.queryHistory.v1", nlohmann::json::object());
    EXPECT_TRUE(QueryHistoryStore(defaults).values().empty());
}
