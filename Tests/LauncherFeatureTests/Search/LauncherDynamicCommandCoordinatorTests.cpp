/*
 * Checks how the coordinator passes a query to its answer providers and gathers what they return.
 * A snapshot makes the query active on the providers and collects leading answers, in provider
 * order, apart from ranked ones. The fixture gives the coordinator ownership of five fakes but
 * keeps raw pointers, through which tests fill answer tables and trigger changes. One shared log
 * records the calls, so it also shows their order across providers.
 */
#include "FakeInlineAnswers.hpp"
#include "LauncherFeature/Search/LauncherDynamicCommandCoordinator.hpp"
#include "SearchTestCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::searchtests;

namespace {

using Log = std::vector<std::string>;

class LauncherDynamicCommandCoordinatorTests : public ::testing::Test {
protected:
    LauncherDynamicCommandCoordinatorTests() {
        // The fakes are filled after the coordinator has taken them over. Moving the owning
        // pointers leaves the objects in place, so the raw pointers still reach them.
        translation->leading.emplace("hola in english", answer("translation:1", CommandCategory::translation));
        calculator->leading.emplace("2+2", answer("calculator:4", CommandCategory::calculator));
        calculator->answersInFull = true;
        weather->leading.emplace("weather oslo", answer("weather:oslo", CommandCategory::weather));
        tracking->leading.emplace("CA123", makeTrackingCommand("tracking:CA123", "CA123"));
        // Offered whatever the query, so saved:1 is expected even where nothing leads.
        tracking->ranked = {makeTrackingCommand("saved:1", "CA1")};
        coordinator.setOnCommandsChange([this](bool preferFirst) { changes.push_back(preferFirst); });
    }

    static LauncherCommand answer(std::string id, CommandCategory category) {
        return makeCommand({.id = std::move(id), .title = "answer", .category = category});
    }

    // Returns a plain pointer to the provider just added. It may be called only before the
    // coordinator is built, since the list is moved away then. The cast holds because the last
    // element was created as this type one line earlier.
    FakeInlineAnswerProvider* add(std::string name) {
        providers.push_back(std::make_unique<FakeInlineAnswerProvider>(std::move(name), log));
        return static_cast<FakeInlineAnswerProvider*>(providers.back().get());
    }

    InlineAnswerLog log;
    LauncherDynamicCommandCoordinator::Providers providers;
    // Declaration order matters from here to the coordinator: these initializers append to
    // providers, and their order becomes the order of the log and of the answers.
    FakeInlineAnswerProvider* translation = add("translation");
    FakeInlineAnswerProvider* calculator = add("calculator");
    FakeInlineAnswerProvider* weather = add("weather");
    FakeInlineAnswerProvider* tracking = add("tracking");
    FakeInlineAnswerProvider* storeImport = add("storeImport");
    LauncherDynamicCommandCoordinator coordinator{std::move(providers)};
    std::vector<bool> changes;
};

} // namespace

TEST_F(LauncherDynamicCommandCoordinatorTests, BlankQueryYieldsOnlyTheRankedAnswers) {
    // The provider does have an answer for two spaces, so the empty inline list below shows that
    // the coordinator holds leading answers back for a blank query.
    weather->leading.emplace("  ", answer("weather:here", CommandCategory::weather));
    const auto snapshot = coordinator.snapshot("  ", true);
    // Four spaces stand between active and root: one separator, the two of the query and another
    // separator. The query therefore reaches the providers untrimmed.
    EXPECT_EQ(log.calls, (Log{"translation.active    root", "calculator.active    root", "weather.active    root",
                              "tracking.active    root", "storeImport.active    root"}));
    EXPECT_EQ(ids(snapshot.rankedAnswers), std::vector<std::string>{"saved:1"});
    EXPECT_TRUE(snapshot.inlineAnswers.empty());
}

TEST_F(LauncherDynamicCommandCoordinatorTests, QueryMovesEveryLookupAndCollectsTheAnswers) {
    auto snapshot = coordinator.snapshot("weather oslo", true);
    // Providers without an answer are told of the query too. The log is compared before the next
    // snapshot because it keeps growing.
    EXPECT_EQ(log.calls, (Log{"translation.active weather oslo root", "calculator.active weather oslo root",
                              "weather.active weather oslo root", "tracking.active weather oslo root",
                              "storeImport.active weather oslo root"}));
    EXPECT_EQ(ids(snapshot.inlineAnswers), std::vector<std::string>{"weather:oslo"});

    snapshot = coordinator.snapshot("CA123", true);
    EXPECT_EQ(ids(snapshot.inlineAnswers), std::vector<std::string>{"tracking:CA123"});
    EXPECT_EQ(ids(snapshot.rankedAnswers), std::vector<std::string>{"saved:1"});
    // No table knows this query, so the result also shows that the earlier answers do not linger.
    EXPECT_TRUE(coordinator.snapshot("weather paris", true).inlineAnswers.empty());
}

TEST_F(LauncherDynamicCommandCoordinatorTests, AnswersToOneQueryKeepTheOrderOfTheirProviders) {
    // Filled in a different order from the providers, so the expected list can only follow the
    // providers. The calculator's full answer does not push out the others.
    storeImport->leading.emplace("2+2", answer("import:2+2", CommandCategory::extensions));
    weather->leading.emplace("2+2", answer("weather:2+2", CommandCategory::weather));
    translation->leading.emplace("2+2", answer("translation:2+2", CommandCategory::translation));
    tracking->leading.emplace("2+2", makeTrackingCommand("tracking:2+2", "22"));
    EXPECT_EQ(
        ids(coordinator.snapshot("2+2", true).inlineAnswers),
        (std::vector<std::string>{"translation:2+2", "calculator:4", "weather:2+2", "tracking:2+2", "import:2+2"}));
}

TEST_F(LauncherDynamicCommandCoordinatorTests, InsideAScopeEveryProviderIsToldSo) {
    (void)coordinator.snapshot("hola in english", false);
    EXPECT_EQ(log.calls, (Log{"translation.active hola in english scope", "calculator.active hola in english scope",
                              "weather.active hola in english scope", "tracking.active hola in english scope",
                              "storeImport.active hola in english scope"}));
}

TEST_F(LauncherDynamicCommandCoordinatorTests, LookupProgressAsksForARefresh) {
    // Each call must come out as exactly one change with its flag untouched, in the order made.
    translation->onChange(true);
    weather->onChange(true);
    tracking->onChange(false); // a saved parcel's status: the selection stays
    EXPECT_EQ(changes, (std::vector<bool>{true, true, false}));
}

TEST_F(LauncherDynamicCommandCoordinatorTests, AnswersInFullAndCancellationReachEveryProvider) {
    weather->leading.emplace("2+", answer("weather:2+", CommandCategory::weather));
    // One full answer is enough. For 2+ the weather provider answers without its flag set, and the
    // calculator has the flag but no such entry, so neither makes it full.
    EXPECT_TRUE(coordinator.isAnsweredInFull("2+2"));
    EXPECT_FALSE(coordinator.isAnsweredInFull("2+")); // answered, but not in full
    // Cleared so that the comparison covers only what cancelAll adds.
    log.calls.clear();
    coordinator.cancelAll();
    EXPECT_EQ(log.calls, (Log{"translation.cancelAll", "calculator.cancelAll", "weather.cancelAll",
                              "tracking.cancelAll", "storeImport.cancelAll"}));
}
