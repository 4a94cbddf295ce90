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
        translation->answers.emplace("hola in english", answer("translation:1", CommandCategory::translation));
        weather->answers.emplace("weather oslo", answer("weather:oslo", CommandCategory::weather));
        tracking->answers.emplace("CA123", makeTrackingCommand("tracking:CA123", "CA123"));
        tracking->saved = {makeTrackingCommand("saved:1", "CA1")};
        coordinator.setOnCommandsChange([this](bool preferFirst) { changes.push_back(preferFirst); });
    }

    static LauncherCommand answer(std::string id, CommandCategory category) {
        return makeCommand({.id = std::move(id), .title = "answer", .category = category});
    }

    LauncherDynamicCommandCoordinator makeCoordinator() {
        auto translationOwned = std::make_unique<FakeTranslationAnswers>(log);
        auto weatherOwned = std::make_unique<FakeWeatherAnswers>(log);
        auto trackingOwned = std::make_unique<FakeTrackingAnswers>(log);
        translation = translationOwned.get();
        weather = weatherOwned.get();
        tracking = trackingOwned.get();
        return LauncherDynamicCommandCoordinator({
            .translation = std::move(translationOwned),
            .weather = std::move(weatherOwned),
            .tracking = std::move(trackingOwned),
            .calculatorCommand = [this](const std::string& query) -> std::optional<LauncherCommand> {
                log.calls.push_back("calculator " + query);
                if (query == "2+2") {
                    return answer("calculator:4", CommandCategory::calculator);
                }
                return std::nullopt;
            },
            .storeImportCommand = [this](const std::string& query) -> std::optional<LauncherCommand> {
                log.calls.push_back("storeImport " + query);
                return std::nullopt;
            },
        });
    }

    InlineAnswerLog log;
    FakeTranslationAnswers* translation = nullptr;
    FakeWeatherAnswers* weather = nullptr;
    FakeTrackingAnswers* tracking = nullptr;
    LauncherDynamicCommandCoordinator coordinator = makeCoordinator();
    std::vector<bool> changes;
};

} // namespace

TEST_F(LauncherDynamicCommandCoordinatorTests, BlankQueryYieldsOnlyTheSavedParcels) {
    const auto snapshot = coordinator.snapshot("  ", true);
    EXPECT_EQ(log.calls, (Log{"weather.active   ", "tracking.refreshSaved root", "translation.active    root",
                              "tracking.active    root"}));
    EXPECT_EQ(ids(snapshot.savedTracking), std::vector<std::string>{"saved:1"});
    EXPECT_TRUE(snapshot.inlineAnswers.empty());
}

TEST_F(LauncherDynamicCommandCoordinatorTests, QueryMovesEveryLookupAndCollectsTheAnswers) {
    auto snapshot = coordinator.snapshot("weather oslo", true);
    EXPECT_EQ(log.calls,
              (Log{"weather.active weather oslo", "tracking.refreshSaved root", "translation.active weather oslo root",
                   "tracking.active weather oslo root", "calculator weather oslo", "storeImport weather oslo"}));
    EXPECT_EQ(ids(snapshot.inlineAnswers), std::vector<std::string>{"weather:oslo"});

    snapshot = coordinator.snapshot("CA123", true);
    EXPECT_EQ(ids(snapshot.inlineAnswers), std::vector<std::string>{"tracking:CA123"});
    EXPECT_EQ(ids(snapshot.savedTracking), std::vector<std::string>{"saved:1"});
    EXPECT_TRUE(coordinator.snapshot("weather paris", true).inlineAnswers.empty());
}

TEST_F(LauncherDynamicCommandCoordinatorTests, AnswersToOneQueryKeepTheirOrder) {
    weather->answers.emplace("2+2", answer("weather:2+2", CommandCategory::weather));
    translation->answers.emplace("2+2", answer("translation:2+2", CommandCategory::translation));
    tracking->answers.emplace("2+2", makeTrackingCommand("tracking:2+2", "22"));
    EXPECT_EQ(ids(coordinator.snapshot("2+2", true).inlineAnswers),
              (std::vector<std::string>{"translation:2+2", "calculator:4", "weather:2+2", "tracking:2+2"}));
}

TEST_F(LauncherDynamicCommandCoordinatorTests, InsideAScopeOnlyTheWeatherFollowsTheText) {
    (void)coordinator.snapshot("hola in english", false);
    EXPECT_EQ(log.calls, (Log{"weather.active hola in english", "tracking.refreshSaved scope",
                              "translation.active hola in english scope", "tracking.active hola in english scope",
                              "calculator hola in english", "storeImport hola in english"}));
}

TEST_F(LauncherDynamicCommandCoordinatorTests, LookupProgressAsksForARefresh) {
    translation->onChange(true);
    weather->onChange(true);
    tracking->onChange(false); // a saved parcel's status: the selection stays
    EXPECT_EQ(changes, (std::vector<bool>{true, true, false}));
}

TEST_F(LauncherDynamicCommandCoordinatorTests, CalculatorAnswersAndCancellationReachEveryFeature) {
    EXPECT_TRUE(coordinator.hasCalculatorAnswer("2+2"));
    EXPECT_FALSE(coordinator.hasCalculatorAnswer("2+"));
    log.calls.clear();
    coordinator.cancelAll();
    EXPECT_EQ(log.calls, (Log{"translation.cancelAll", "weather.cancelAll", "tracking.cancelAll"}));
}
