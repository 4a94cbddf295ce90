/*
 * Drives the weather lookup from query text to displayed state over real HTTP against a loopback
 * server that returns scripted answers. A test scripts the server, starts a lookup through the
 * fixture, then pumps the main executor and the worker pool by hand until the state lands in a
 * slot. It then compares that state, the recorded requests and the captured log. Because nothing
 * advances between pumps, the tests on sharing and cancelling can fix the order of events exactly.
 * Scripts stay in force until replaced, and recorded requests add up over a whole test.
 */
#include "WeatherFeature/WeatherLookupService.hpp"

#include "Platform/Network/CurlHTTPTransport.hpp"
#include "PlatformTests/SafetyTimeout.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"
#include "WeatherFeature/WeatherLocationProvider.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

using kestrovane::test::safetyTimeout;
// Each path is both a route registered on the server and the key of its scripted answer, so one
// constant serves for scripting and for looking up requests.
constexpr std::string_view geocodingPath = "/v1/search";
constexpr std::string_view metPath = "/weatherapi/locationforecast/2.0/compact";
constexpr std::string_view forecastPath = "/v1/forecast";

// Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string and no
// error here, so a wrong name first shows up as a lookup that doesn't reach the expected state.
std::string fixture(const std::string& name) {
    std::ifstream file(std::string(KESTROVANE_FIXTURES_DIR) + "/Weather/" + name, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The parameters are held as httplib decoded them. Comparing the whole multimap also catches extra
// or repeated parameters, which a search for single keys would miss.
struct RecordedRequest {
    std::string path;
    std::multimap<std::string, std::string> params;
    std::string userAgent;
};

struct Answer {
    int status = 200;
    std::string body;
};

// The three weather services on one 127.0.0.1 port, answering each path from
// its own script and recording every request.
class WeatherServer {
public:
    // Replaces the script for the path from the next request on. The lock is needed because the
    // server's handlers read the scripts on other threads.
    void answer(std::string_view path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[std::string(path)] = std::move(answer);
    }
    // Returns copies in order of arrival, so back() is the latest request to that path. The record
    // is never cleared, which is why tests with several lookups count cumulatively.
    [[nodiscard]] std::vector<RecordedRequest> requests(std::string_view path) const {
        std::lock_guard lock(mutex_);
        std::vector<RecordedRequest> matching;
        for (const auto& request : requests_) {
            if (request.path == path) {
                matching.push_back(request);
            }
        }
        return matching;
    }
    [[nodiscard]] std::string base() const { return server_.origin(); }

private:
    // Recording and answering happen under one lock, so a request is already on record when its
    // response goes out and a test that has its result can count it. A path without a script would
    // get a default Answer: status 200 with an empty body.
    void respond(const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        requests_.push_back(
            {request.path, {request.params.begin(), request.params.end()}, request.get_header_value("User-Agent")});
        const auto answer = answers_[request.path];
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    }

    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<RecordedRequest> requests_;
    // Declared last so that it is constructed after the mutex, the scripts and the record, and
    // destroyed before them. Its handlers use all three through the captured pointer.
    test::LocalHTTPServer server_{[this](httplib::Server& server) {
        for (const auto path : {geocodingPath, metPath, forecastPath}) {
            server.Get(std::string(path), [this](const httplib::Request& request, httplib::Response& response) {
                respond(request, response);
            });
        }
    }};
};

// A location service that answers at once with a fixed position, or refuses.
class FixedLocationFixManager final : public LocationFixManager {
public:
    explicit FixedLocationFixManager(LocationAuthorizationStatus status) : status_(status) {}
    [[nodiscard]] LocationAuthorizationStatus authorizationStatus() const override { return status_; }
    void requestWhenInUseAuthorization() override {}
    // Delivers inside the call, so setLocationHandlers must have run first; an empty std::function
    // would throw. The timestamp equals the wall time that SetUp gives the clock, which makes the
    // fix zero seconds old.
    void requestLocation() override { deliver_({{59.91273, 10.74609, WallTime(1718971200s)}}); }
    void setAuthorizationChangeHandler(std::function<void()>) override {}
    void stopUpdatingLocation() override {}
    // The failure handler is dropped, so a refusal can reach the provider only through
    // authorizationStatus.
    void setLocationHandlers(LocationsHandler locations, FailureHandler) override { deliver_ = std::move(locations); }

private:
    LocationAuthorizationStatus status_;
    LocationsHandler deliver_;
};

using Slot = std::shared_ptr<std::optional<WeatherLookupState>>;

class WeatherLookupServiceTest : public ::testing::Test {
protected:
    // Runs after the service member has been built. That order works because the scripts are
    // looked up per request and no lookup has started yet. These defaults describe the successful
    // route; tests override single paths.
    void SetUp() override {
        server.answer(geocodingPath, {200, fixture("geocoding-oslo.json")});
        server.answer(metPath, {200, fixture("metno-compact.json")});
        server.answer(forecastPath, {200, fixture("openmeteo-forecast.json")});
        clock.setWallTime(WallTime(1718971200s)); // 2024-06-21 12:00 UTC
    }

    std::unique_ptr<WeatherLookupService> makeService(const std::string& locale) {
        return std::make_unique<WeatherLookupService>(WeatherLookupServiceDependencies{
            .http = liveHTTPDataClient(),
            .workers = workers,
            .main = main,
            .clock = clock,
            .endpoints = WeatherEndpoints::sharing(server.base()),
            .userAgent = "Kestrovane/1.0 weather@kestrovane.invalid",
            .makeLocationProvider =
                [this] {
                    // Reads locationStatus when the factory is called, not when the service is
                    // made, and the manager keeps its own copy. Tests set the field first and then
                    // make a new service.
                    return std::make_unique<WeatherLocationProvider>(
                        main, clock, std::make_unique<FixedLocationFixManager>(locationStatus));
                },
            .formatter = WeatherMeasurementFormatter(locale),
        });
    }

    // Starts a lookup without pumping anything, so callers can line up several fetches or a
    // cancellation before work proceeds. The text must parse as a weather query, since the result
    // is dereferenced unchecked. The default token is a new one that nobody cancels.
    Slot fetch(const std::string& text, const CancellationToken& token = {}) {
        auto slot = std::make_shared<std::optional<WeatherLookupState>>();
        // The callback shares ownership of the slot, so it may still run after the test has let go
        // of its own reference.
        service->fetch(*WeatherQueryParser::query(text), token,
                       [slot](WeatherLookupState state) { *slot = std::move(state); });
        return slot;
    }

    // Runs the main executor and the worker pool until every slot is filled.
    void await(std::initializer_list<Slot> slots) {
        // Uses the real steady clock rather than the fake one, because the HTTP traffic takes real
        // time and the fake clock would not move towards a deadline.
        const auto deadline = std::chrono::steady_clock::now() + safetyTimeout;
        const auto filled = [&slots] {
            return std::all_of(slots.begin(), slots.end(), [](const Slot& slot) { return slot->has_value(); });
        };
        // Both queues are pumped in every round because finishing work on one can queue work on
        // the other. The deadline is checked only between rounds.
        while (!filled() && std::chrono::steady_clock::now() < deadline) {
            main.runUntilIdle();
            workers.runAll();
            std::this_thread::yield();
        }
        // A fatal assertion leaves only this helper, not the calling test. Callers therefore have
        // to cope with a slot that is still empty.
        ASSERT_TRUE(filled()) << "the lookup never completed";
    }

    WeatherLookupState lookup(const std::string& text) {
        auto slot = fetch(text);
        await({slot});
        // After a timeout the slot is empty, and the loading state stands in so that the caller's
        // comparison fails instead of reading an empty optional.
        return slot->value_or(WeatherLookupLoading{});
    }

    // Keeps only the text of the "Weather" lines; a test that needs the level reads the captured
    // lines directly.
    [[nodiscard]] std::vector<std::string> logMessages() const {
        std::vector<std::string> messages;
        for (const auto& line : logs.lines("Weather")) {
            messages.push_back(line.message);
        }
        return messages;
    }

    test::LogCapture logs;
    WeatherServer server;
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool workers;
    LocationAuthorizationStatus locationStatus = LocationAuthorizationStatus::authorizedWhenInUse;
    // Must stay the last member: its initialiser calls makeService, which uses the server, clock,
    // executor and pool declared above. Being last, it is also destroyed before them.
    std::unique_ptr<WeatherLookupService> service = makeService("en_GB");
};

// The expected state for the MET fixture in en_GB. The high, low and feels-like temperatures stay
// unset, which tells this result apart from the Open-Meteo one, where all three are filled.
const WeatherLookupState osloFromMet = WeatherSnapshot{.locationName = "Oslo, Oslo, Norway",
                                                       .condition = "Partly Cloudy",
                                                       .temperature = "21°",
                                                       .humidity = "65%",
                                                       .wind = "12 km/h",
                                                       .isDay = true,
                                                       .state = WeatherSnapshotAvailable{}};

TEST_F(WeatherLookupServiceTest, GeocodesThenReadsMetNorwayWithExactRequests) {
    EXPECT_EQ(lookup("weather in Oslo"), osloFromMet);

    const auto geocoding = server.requests(geocodingPath);
    ASSERT_EQ(geocoding.size(), 1U);
    EXPECT_EQ(geocoding[0].params, (std::multimap<std::string, std::string>{
                                       {"name", "Oslo"}, {"count", "1"}, {"language", "en"}, {"format", "json"}}));
    const auto met = server.requests(metPath);
    ASSERT_EQ(met.size(), 1U);
    // MET gets coordinates rounded to four decimals: 59.91273 becomes 59.9127 and 10.74609 becomes
    // 10.7461, where cutting off would give 10.7460.
    EXPECT_EQ(met[0].params, (std::multimap<std::string, std::string>{{"lat", "59.9127"}, {"lon", "10.7461"}}));
    EXPECT_EQ(met[0].userAgent, "Kestrovane/1.0 weather@kestrovane.invalid");
    EXPECT_NE(geocoding[0].userAgent, met[0].userAgent); // the client's own default
    // Open-Meteo is a fallback, so a successful MET answer must leave it untouched.
    EXPECT_TRUE(server.requests(forecastPath).empty());
    EXPECT_EQ(logMessages(), (std::vector<std::string>{"Weather lookup started for Oslo",
                                                       "Weather lookup loaded for Oslo, Oslo, Norway"}));
    EXPECT_EQ(service->inFlightCount(), 0U);
}

// The server hands out the Oslo fixture whatever name is asked for, so the resulting state says
// nothing here and is discarded. What counts is the name after the server has decoded it: accent,
// comma and country code intact.
TEST_F(WeatherLookupServiceTest, SendsAccentedPlacesEncodedAndTheirTextUnchanged) {
    (void)lookup("weather Saint-Étienne, FR");
    const auto geocoding = server.requests(geocodingPath);
    ASSERT_EQ(geocoding.size(), 1U);
    EXPECT_EQ(geocoding[0].params.find("name")->second, "Saint-Étienne, FR");
}

struct FallbackCase {
    const char* name;
    Answer met;
};

// The cases fail at different stages: the HTTP status, a valid document without entries, and a
// body that is not JSON. Each must end in the same Open-Meteo state.
TEST_F(WeatherLookupServiceTest, FallsBackToOpenMeteoAfterAnyMetFailure) {
    const std::vector<FallbackCase> cases = {
        {"service unavailable", {503, "{}"}},
        {"empty time series", {200, R"({"properties": {"timeseries": []}})"}},
        {"undecodable", {200, "<html>"}},
    };
    const WeatherLookupState fromOpenMeteo = WeatherSnapshot{.locationName = "Oslo, Oslo, Norway",
                                                             .condition = "Rain",
                                                             .temperature = "19°",
                                                             .highTemperature = "23°",
                                                             .lowTemperature = "12°",
                                                             .feelsLike = "17°",
                                                             .humidity = "71%",
                                                             .wind = "13 km/h",
                                                             .isDay = true,
                                                             .state = WeatherSnapshotAvailable{}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        logs.clear();
        server.answer(metPath, testCase.met);
        EXPECT_EQ(lookup("weather Oslo"), fromOpenMeteo);
        const auto messages = logMessages();
        // Three lines are expected, with the MET failure in the middle: a failed first service is
        // logged even though the lookup as a whole succeeds.
        ASSERT_EQ(messages.size(), 3U);
        EXPECT_TRUE(messages[1].starts_with("MET weather lookup failed: ")) << messages[1];
        // Earlier rounds leave their requests on record, so the latest one belongs to this case.
        // Its coordinates keep all five decimals, unlike those sent to MET.
        const auto forecast = server.requests(forecastPath).back();
        EXPECT_EQ(forecast.params.find("latitude")->second, "59.91273");
        EXPECT_EQ(forecast.params.find("longitude")->second, "10.74609");
        EXPECT_EQ(forecast.params.find("timezone")->second, "auto");
        EXPECT_NE(forecast.userAgent, "Kestrovane/1.0 weather@kestrovane.invalid");
    }
    // The log is cleared at the start of each round, so this checks the level for the last case
    // only.
    EXPECT_EQ(logs.lines("Weather")[1].level, LogLevel::error);
}

// One answer serves both forecast services, so the fallback cannot rescue a case that is meant to
// fail at the forecast.
struct FailureCase {
    const char* name;
    Answer geocoding;
    Answer forecasts; // both MET Norway and Open-Meteo
    std::string message;
    std::string loggedPrefix; // of the last log line
};

TEST_F(WeatherLookupServiceTest, TurnsFailuresIntoMessages) {
    // Where no place is found, the last log line is still the start line, so that outcome adds no
    // line after it. The oversized body is 1,048,576 + 1 spaces; it shows the same message as
    // undecodable forecasts, and only the log prefix tells the two apart.
    const std::vector<FailureCase> cases = {
        {"no results",
         {200, R"({"results": []})"},
         {200, "{}"},
         "Location not found",
         "Weather lookup started for Oslo"},
        {"no results key",
         {200, R"({"generationtime_ms": 0.3})"},
         {200, "{}"},
         "Location not found",
         "Weather lookup started for Oslo"},
        {"null results",
         {200, R"({"results": null})"},
         {200, "{}"},
         "Location not found",
         "Weather lookup started for Oslo"},
        {"geocoder status", {500, "{}"}, {200, "{}"}, "Weather request failed", "Weather lookup failed for Oslo: "},
        {"forecast statuses",
         {200, fixture("geocoding-oslo.json")},
         {404, "{}"},
         "Weather request failed",
         "Weather lookup failed for Oslo: "},
        {"undecodable forecasts",
         {200, fixture("geocoding-oslo.json")},
         {200, "[1, 2]"},
         "Weather unavailable",
         "Weather decoding failed: "},
        {"oversized answer",
         {200, std::string(1'048'577, ' ')},
         {200, "{}"},
         "Weather unavailable",
         "Weather lookup failed for Oslo: "},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        logs.clear();
        server.answer(geocodingPath, testCase.geocoding);
        server.answer(metPath, testCase.forecasts);
        server.answer(forecastPath, testCase.forecasts);
        EXPECT_EQ(lookup("weather Oslo"), WeatherLookupState(WeatherLookupFailed{testCase.message}));
        EXPECT_TRUE(logMessages().back().starts_with(testCase.loggedPrefix)) << logMessages().back();
    }
}

TEST_F(WeatherLookupServiceTest, AcceptsABodyOfExactlyTheLimit) {
    auto body = fixture("geocoding-oslo.json");
    // Trailing spaces are legal after a JSON document, so the padding changes the size but not the
    // content, and the lookup must still succeed at exactly the limit.
    body.resize(WeatherLookupService::responseByteLimit, ' ');
    server.answer(geocodingPath, {200, body});
    EXPECT_EQ(lookup("weather Oslo"), osloFromMet);
}

TEST_F(WeatherLookupServiceTest, TheCurrentLocationNeedsNoGeocoding) {
    const auto state = lookup("weather");
    ASSERT_TRUE(std::holds_alternative<WeatherSnapshot>(state));
    EXPECT_EQ(std::get<WeatherSnapshot>(state).locationName, "Current Location");
    EXPECT_TRUE(server.requests(geocodingPath).empty());
    EXPECT_EQ(server.requests(metPath).size(), 1U);

    // Denied and restricted give different messages, so each needs its own service with a manager
    // reporting that status.
    locationStatus = LocationAuthorizationStatus::denied;
    service = makeService("en_GB");
    EXPECT_EQ(lookup("weather"), WeatherLookupState(WeatherLookupFailed{"Location access denied"}));
    locationStatus = LocationAuthorizationStatus::restricted;
    service = makeService("en_GB");
    EXPECT_EQ(lookup("weather"), WeatherLookupState(WeatherLookupFailed{"Location unavailable"}));
}

// The American 71° shows that conversion starts from the unrounded reading: a rounded 21 °C would
// be 69.8 °F and display as 70°. The German humidity has a no-break space before the percent sign.
TEST_F(WeatherLookupServiceTest, FormatsInTheUsersLocale) {
    service = makeService("en_US");
    const auto american = std::get<WeatherSnapshot>(lookup("weather Oslo"));
    EXPECT_EQ(american.temperature, "71°");
    EXPECT_EQ(american.humidity, "65%");
    service = makeService("de_DE");
    const auto german = std::get<WeatherSnapshot>(lookup("weather Oslo"));
    EXPECT_EQ(german.temperature, "21°");
    EXPECT_EQ(german.humidity, "65\u00a0%");
    EXPECT_EQ(german.wind, "12 km/h");
}

// Nothing is pumped between the three fetches, so the first lookup is still in flight when the
// others arrive. Two geocoding requests for three fetches show that only the equal queries were
// joined. The later lookup raises the count to three, since a finished result is not reused.
TEST_F(WeatherLookupServiceTest, EqualQueriesShareOneLookupAndDifferentOnesDoNot) {
    const auto first = fetch("weather Oslo");
    const auto second = fetch("weather Oslo");
    const auto otherDisplay = fetch("weather oslo"); // the same id, another query
    await({first, second, otherDisplay});
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(server.requests(geocodingPath).size(), 2U);
    EXPECT_EQ(server.requests(metPath).size(), 2U);
    EXPECT_EQ(service->inFlightCount(), 0U);

    (void)lookup("weather Oslo");
    EXPECT_EQ(server.requests(geocodingPath).size(), 3U);
}

TEST_F(WeatherLookupServiceTest, OneOfTwoWaitersCancellingLeavesTheLookupRunning) {
    const CancellationToken token;
    const auto cancelled = fetch("weather Oslo", token);
    const auto staying = fetch("weather Oslo");
    token.cancel();
    await({cancelled, staying});
    // The lookup goes on for the remaining waiter, and the cancelled one receives the same result
    // rather than a cancellation message.
    EXPECT_EQ(*cancelled, osloFromMet);
    EXPECT_EQ(*staying, osloFromMet);
    EXPECT_EQ(service->inFlightCount(), 0U);
}

TEST_F(WeatherLookupServiceTest, TheOnlyWaiterCancellingEndsTheLookup) {
    const CancellationToken token;
    const auto cancelled = fetch("weather Oslo", token);
    token.cancel();
    // Cancelling leaves the clean-up to the main executor. Pumping that alone, without the
    // workers, must already empty the in-flight list.
    main.runUntilIdle();
    EXPECT_EQ(service->inFlightCount(), 0U);
    await({cancelled});
    EXPECT_EQ(*cancelled, WeatherLookupState(WeatherLookupFailed{"Weather lookup cancelled"}));

    // A cancelled lookup must leave nothing behind that a later fetch of the same query could
    // join.
    EXPECT_EQ(lookup("weather Oslo"), osloFromMet);
}

TEST_F(WeatherLookupServiceTest, AFetchBeforeTheCleanUpJoinsAndKeepsTheLookup) {
    const CancellationToken token;
    const auto cancelled = fetch("weather Oslo", token);
    token.cancel();
    // Arrives before the main executor has run, so the lookup is still listed although its only
    // waiter has cancelled. The single geocoding request shows that it was joined and not
    // restarted.
    const auto joining = fetch("weather Oslo");
    await({cancelled, joining});
    EXPECT_EQ(*joining, osloFromMet);
    EXPECT_EQ(*cancelled, osloFromMet);
    EXPECT_EQ(server.requests(geocodingPath).size(), 1U);
}

} // namespace
} // namespace kestrovane
