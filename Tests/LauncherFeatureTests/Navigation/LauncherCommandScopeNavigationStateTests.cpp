/*
 * Covers the bookkeeping behind command scopes: a back stack of snapshots, the ID of the one load
 * that may finish, and a bounded cache of command lists keyed by request. The second group covers
 * the policy that reads a scope's refresh interval from the context of its commands.
 */
#include "LauncherFeature/Navigation/LauncherCommandScopeNavigationState.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeRefreshPolicy.hpp"

#include "NavigationTestSupport.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace kestrovane;
using namespace kestrovane::test;

TEST(LauncherCommandScopeNavigationStateTests, PoppingAnEmptyBackStackYieldsNothing) {
    LauncherCommandScopeNavigationState state;
    EXPECT_EQ(state.popSnapshot(), std::nullopt);
    state.backStack.push_back({"First", {}, std::nullopt, std::nullopt, "q"});
    state.backStack.push_back({"Second", {}, std::nullopt, std::nullopt, ""});
    EXPECT_EQ(state.popSnapshot()->title, "Second");
    EXPECT_EQ(state.backStack.size(), 1u);
}

TEST(LauncherCommandScopeNavigationStateTests, OnlyTheActiveLoadFinishes) {
    LauncherCommandScopeNavigationState state;
    EXPECT_FALSE(state.finishLoad("unknown"));
    // Starting the second load makes the first one stale, so a late finish of the first is refused
    // and the second stays active. Finishing the second clears the active ID.
    const auto first = state.beginLoad();
    const auto second = state.beginLoad();
    EXPECT_NE(first, second);
    EXPECT_FALSE(state.isActiveLoad(first));
    EXPECT_FALSE(state.finishLoad(first));
    EXPECT_TRUE(state.isActiveLoad(second));
    EXPECT_TRUE(state.finishLoad(second));
    EXPECT_FALSE(state.isActiveLoad(second));
    EXPECT_EQ(state.activeLoadID, std::nullopt);
}

TEST(LauncherCommandScopeNavigationStateTests, CacheKeyJoinsImportCommandAndTrimmedQueryWithUnitSeparators) {
    auto request = makeStoreRequest("list", " \tword\n");
    // A hex escape runs on through any hex digits after it, so each literal ends at its separator.
    EXPECT_EQ(LauncherCommandScopeNavigationState::cacheKey(request), "import\x1F"
                                                                      "list\x1F"
                                                                      "word");

    // The report path, source URL and context stay out of the key, so a request marked with
    // "scopeLoad" finds the list cached without it.
    auto other = makeStoreRequest("list", "word");
    other.reportPath = "/elsewhere.md";
    other.sourceURL = "https://example.com";
    other.context = {{"scopeLoad", "open"}};
    EXPECT_EQ(LauncherCommandScopeNavigationState::cacheKey(other),
              LauncherCommandScopeNavigationState::cacheKey(request));
    EXPECT_EQ(LauncherCommandScopeNavigationState::cacheKey(makeStoreRequest("list")),
              LauncherCommandScopeNavigationState::cacheKey(makeStoreRequest("list", "")));
}

TEST(LauncherCommandScopeNavigationStateTests, CacheEvictsTheLeastRecentlyUsedBeyondItsLimit) {
    LauncherCommandScopeNavigationState state;
    // Fills the cache to its limit of 24 with lists of 0, 1 or 2 commands. The list of "command0"
    // is an empty one, which still counts as a hit when looked up.
    for (int index = 0; index < 24; ++index) {
        state.cacheCommands(makeCommands("c", index % 3), makeStoreRequest(fmt::format("command{}", index)));
    }
    // Looking up the oldest makes it recent; re-inserting an existing key does not grow the cache.
    EXPECT_TRUE(state.cachedCommands(makeStoreRequest("command0")));
    state.cacheCommands(makeCommands("new", 1), makeStoreRequest("command5"));
    EXPECT_EQ(state.cachedCommandsByKey.size(), 24u);
    EXPECT_EQ(state.cachedCommands(makeStoreRequest("command5")), makeCommands("new", 1));

    // The lookups moved "command0" and "command5" to the recent end, so "command1" is now the
    // oldest and makes room for the 25th key.
    state.cacheCommands({}, makeStoreRequest("command24"));
    EXPECT_EQ(state.cachedCommandsByKey.size(), 24u);
    EXPECT_EQ(state.cacheKeysInLRUOrder.size(), 24u);
    EXPECT_FALSE(state.cachedCommands(makeStoreRequest("command1")));
    EXPECT_TRUE(state.cachedCommands(makeStoreRequest("command0")));
    EXPECT_EQ(state.cacheKeysInLRUOrder.back(),
              LauncherCommandScopeNavigationState::cacheKey(makeStoreRequest("command0")));
}

TEST(LauncherCommandScopeNavigationStateTests, ALimitOfZeroOrLessCachesNothing) {
    // A negative limit is raised to 0. The order list must stay empty too, or it would hold a key
    // without its commands.
    LauncherCommandScopeNavigationState state(-3);
    EXPECT_EQ(state.cacheLimit, 0);
    state.cacheCommands(makeCommands("c", 2), makeStoreRequest("list"));
    EXPECT_EQ(state.cachedCommands(makeStoreRequest("list")), std::nullopt);
    EXPECT_TRUE(state.cacheKeysInLRUOrder.empty());
}

TEST(LauncherCommandScopeRefreshPolicyTests, ReadsTheWholeTextAsMillisecondsWithinItsBounds) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // Positive values are kept between 250 ms and one hour: "100" is raised to 0.25 s and "1e12"
    // lowered to 3600 s. Zero and negative values are refused, not raised, and "1e400" is refused
    // because it overflows a double. One leading plus sign is accepted, but spaces, trailing text
    // and hex are not.
    const Case cases[] = {
        {"1500", 1.5},          {"100", 0.25},           {"2e3", 2.0},
        {"+2000", 2.0},         {"2000.5", 2.0005},      {"3600000", 3600.0},
        {"1e12", 3600.0},       {"0", std::nullopt},     {"-5", std::nullopt},
        {"+-5", std::nullopt},  {" 2000", std::nullopt}, {"2000 ", std::nullopt},
        {"2,5", std::nullopt},  {"fast", std::nullopt},  {"", std::nullopt},
        {"inf", std::nullopt},  {"nan", std::nullopt},   {"1e400", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& testCase : cases) {
        const auto interval = LauncherCommandScopeRefreshPolicy::intervalFromMilliseconds(testCase.text);
        if (testCase.seconds) {
            ASSERT_TRUE(interval) << testCase.text;
            EXPECT_DOUBLE_EQ(interval->count(), *testCase.seconds) << testCase.text;
        } else {
            EXPECT_EQ(interval, std::nullopt) << testCase.text;
        }
    }
}

TEST(LauncherCommandScopeRefreshPolicyTests, TheFirstRuntimeCommandWithAUsableIntervalDecides) {
    EXPECT_EQ(LauncherCommandScopeRefreshPolicy::refreshInterval({}), std::nullopt);
    // The first two are not runtime commands, the interval of "word" is no number, and "none" has
    // no interval. So "two" is the first usable one and gives 2000 ms, or 2 s.
    const std::vector<LauncherCommand> commands = {
        makeNavigationCommand("plain"),
        makeNavigationCommand("store", makeStoreRequest("list")),
        makeRuntimeCommand("word", {{"scopeRefreshIntervalMS", "soon"}}),
        makeRuntimeCommand("none", {}),
        makeRuntimeCommand("two", {{"scopeRefreshIntervalMS", "2000"}}),
        makeRuntimeCommand("three", {{"scopeRefreshIntervalMS", "3000"}}),
    };
    EXPECT_DOUBLE_EQ(LauncherCommandScopeRefreshPolicy::refreshInterval(commands)->count(), 2.0);
}
