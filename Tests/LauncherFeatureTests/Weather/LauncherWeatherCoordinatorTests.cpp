/*
 * Runs the weather coordinator with the real query parser and a fetch that only stores its
 * completion, so each test chooses when a lookup ends. Setting a query starts a lookup and makes a
 * loading command available at once; the completion, posted to the manual executor, later changes
 * the state, writes a log line and may ask for a refresh. The tests read the outcome from the
 * command, the log lines and the recorded refreshes.
 */
#include "LauncherFeature/Weather/LauncherWeatherCoordinator.hpp"

#include "Support/ManualExecutor.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kestrovane {
namespace {

const WeatherSnapshot osloClear{.locationName = "Oslo, Oslo, Norway",
                                .condition = "Clear",
                                .temperature = "21°",
                                .humidity = "65%",
                                .wind = "18 km/h",
                                .isDay = true,
                                .state = WeatherSnapshotAvailable{}};

class LauncherWeatherCoordinatorTest : public ::testing::Test {
protected:
    // Delivers the latest lookup's answer on the main executor, as the live client does.
    void finishLatest(WeatherLookupState state) {
        // Needs at least one stored completion and uses it up by moving it out. Its slot stays in
        // the vector, so the size still counts the lookups started, but the same lookup must not
        // be finished twice.
        main.post([completion = std::move(completions.back()), state = std::move(state)]() mutable {
            completion(std::move(state));
        });
        // Runs the posted work before returning, so callers can check the result on the next line.
        main.runUntilIdle();
    }

    FakeClock clock;
    ManualExecutor main{clock};
    std::vector<WeatherLookupClient::FetchCompletion> completions;
    std::vector<std::string> logLines;
    std::vector<bool> refreshes;
    // Only the fetch is replaced. It ignores the query and the token, so a cancelled lookup keeps
    // its completion and can still be answered late.
    WeatherLookupClient client() {
        return {
            .request = [](std::string_view text) { return WeatherQueryParser::query(text); },
            .snapshot = weatherSnapshot,
            .fetch =
                [this](const WeatherQuery&, CancellationToken, WeatherLookupClient::FetchCompletion completion) {
                    completions.push_back(std::move(completion));
                },
        };
    }

    // Declared after the vectors because its callbacks write to them; they are then built before
    // the coordinator and destroyed after it.
    LauncherWeatherCoordinator coordinator{client(), [this](std::string_view line) { logLines.emplace_back(line); },
                                           clock};

    void SetUp() override {
        coordinator.setOnCommandsChange([this](bool preferFirst) { refreshes.push_back(preferFirst); });
    }
};

TEST_F(LauncherWeatherCoordinatorTest, ShowsLoadingAtOnceThenTheLookedUpWeather) {
    const std::string text = "weather Oslo";
    // No answer has arrived yet, so the row shows the typed place and the loading symbol.
    coordinator.setActiveQuery(text, true);
    auto command = coordinator.command(text);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->id(), "weather:oslo");
    EXPECT_EQ(command->presentation().title, "Weather");
    EXPECT_EQ(command->presentation().subtitle, "Oslo");
    EXPECT_EQ(command->presentation().accessory.text, "Loading...");
    EXPECT_EQ(command->presentation().icon.systemImage, "cloud");
    EXPECT_TRUE(command->content().weatherContent()->isLoading);

    finishLatest(osloClear);
    ASSERT_EQ(logLines.size(), 1U);
    // Only the start of the line is compared, which leaves the details of the loaded state free to
    // change.
    EXPECT_TRUE(logLines[0].starts_with("Weather completed request weather:oslo state=loaded("));
    EXPECT_EQ(refreshes, std::vector<bool>{true});

    // The weather is already loaded, so setting the query again starts no lookup, as the count of
    // one completion below confirms. The fake clock has not moved in between.
    coordinator.setActiveQuery(text, true);
    command = coordinator.command(text);
    EXPECT_EQ(command->presentation().subtitle, "Clear in Oslo, Oslo, Norway");
    EXPECT_EQ(command->presentation().accessory.text, "21°");
    EXPECT_EQ(command->presentation().icon.systemImage, "sun.max");
    EXPECT_EQ(command->execution(), (LauncherCommandExecution{CommandAction::Noop{"Clear, 21°"}, false}));
    EXPECT_EQ(completions.size(), 1U);
}

TEST_F(LauncherWeatherCoordinatorTest, AFailedLookupShowsItsMessageUnderTheTypedPlace) {
    coordinator.setActiveQuery("weather Atlantis", true);
    finishLatest(WeatherLookupFailed{"Location not found"});
    const auto command = coordinator.command("weather Atlantis");
    ASSERT_TRUE(command);
    // A failure brings no resolved location, so the place the user typed stands in for it, and the
    // message takes the spot of the temperature.
    EXPECT_EQ(command->presentation().subtitle, "Atlantis");
    EXPECT_EQ(command->presentation().accessory.text, "Location not found");
    EXPECT_EQ(command->presentation().icon.systemImage, "cloud.sun");
    EXPECT_EQ(command->content().weatherContent()->errorMessage, "Location not found");
    EXPECT_EQ(command->content().weatherContent()->condition, "Unavailable");
    EXPECT_EQ(command->execution().action, CommandAction(CommandAction::Noop{"Location not found"}));
}

TEST_F(LauncherWeatherCoordinatorTest, AStaleCompletionIsLoggedWithoutARefresh) {
    coordinator.setActiveQuery("weather Oslo", true);
    coordinator.setActiveQuery("weather Lima", true);
    // Takes the first completion, which belongs to Oslo, while Lima is already the active query.
    // finishLatest would have answered Lima instead.
    main.post([completion = std::move(completions.front())]() mutable {
        completion(WeatherLookupFailed{"Weather lookup cancelled"});
    });
    main.runUntilIdle();
    // The late answer leaves a trace in the log but must not redraw a row that now shows another
    // place.
    EXPECT_EQ(logLines, std::vector<std::string>{"Weather completion ignored for stale request weather:oslo"});
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(LauncherWeatherCoordinatorTest, ClearingTheQueryEndsEveryLookupAndShowsNothing) {
    // Without a place the query stands for the current location and has its own request id.
    coordinator.setActiveQuery("weather", true);
    EXPECT_EQ(coordinator.command("weather")->presentation().subtitle, "Current Location");
    EXPECT_EQ(coordinator.pendingRequestIDs(), std::set<std::string>{"weather:current"});
    // Empty text drops the pending id at once, without waiting for the lookup to answer.
    coordinator.setActiveQuery("", true);
    EXPECT_TRUE(coordinator.pendingRequestIDs().empty());
    EXPECT_EQ(coordinator.activeRequest(), std::nullopt);
    EXPECT_EQ(coordinator.command(""), std::nullopt);
    // A word that merely begins with "weather" is not a weather query.
    EXPECT_EQ(coordinator.command("weatherman"), std::nullopt);
}

} // namespace
} // namespace kestrovane
