/*
 * Checks which addresses the environment hooks for the weather and translation services accept. A
 * table pairs each value with whether it is taken, and both hooks are set to the same value so
 * that one rule is checked for both. A value taken replaces the built-in addresses without a log
 * line; a value refused leaves them in place and logs one line for each hook.
 */
#include "KestrovaneComposition/Root/ServiceEndpointOverrides.hpp"
#include "Platform/Translation/TranslationPlatformFactory.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// `taken` says whether the value is used as the base address or ignored in favour of the built-in
// one.
struct Case {
    const char* value;
    bool taken;
};

// https anywhere; http only to this machine; nothing else.
const std::vector<Case> cases = {
    {"https://weather.example.org", true},
    {"HTTPS://weather.example.org:8443", true},
    {"http://127.0.0.1:8080", true},
    {"http://127.42.0.9", true},
    {"http://localhost:9000", true},
    {"http://[::1]:9000", true},
    {"http://example.org", false},
    {"http://192.168.1.20:8080", false},
    {"http://127.0.0.1.example.org", false},
    {"http://[::2]", false},
    {"ftp://127.0.0.1", false},
    {"file:///tmp/weather", false},
    {"not a url", false},
};

// Puts the three addresses in a fixed order, so one comparison covers them all and a failure
// prints them.
std::vector<std::string> addresses(const WeatherEndpoints& endpoints) {
    return {endpoints.geocoding, endpoints.forecast, endpoints.metNorway};
}

} // namespace

TEST(ServiceEndpointOverridesTests, TheHooksTakeHttpsOrLoopbackHttpAndIgnoreTheRestWithAReason) {
    for (const auto& testCase : cases) {
        // The hooks and the log capture live for one round of the loop, so neither a value nor a
        // log line carries over to the next case.
        const kestrovane::test::ScopedEnvironment weatherHook("KESTROVANE_WEATHER_BASE_URL", testCase.value);
        const kestrovane::test::ScopedEnvironment translationHook("KESTROVANE_TRANSLATION_BASE_URL", testCase.value);
        const kestrovane::test::LogCapture log;
        // Weather is read before translation, and the order of the two log lines checked below
        // depends on it.
        const auto weather = ServiceEndpointOverrides::weather();
        const auto translation = ServiceEndpointOverrides::translationBaseURL();
        if (testCase.taken) {
            EXPECT_EQ(addresses(weather), addresses(WeatherEndpoints::sharing(testCase.value))) << testCase.value;
            EXPECT_EQ(translation, testCase.value) << testCase.value;
            EXPECT_TRUE(log.lines().empty()) << testCase.value;
            continue;
        }
        EXPECT_EQ(addresses(weather), addresses(WeatherEndpoints::live())) << testCase.value;
        EXPECT_EQ(translation, TranslationPlatformFactory::googleBaseURL) << testCase.value;
        const auto lines = log.lines();
        // Stops the test before the lines are indexed if a hook stayed silent or logged twice.
        ASSERT_EQ(lines.size(), 2U) << testCase.value;
        EXPECT_TRUE(lines[0].message.starts_with("KESTROVANE_WEATHER_BASE_URL is ignored: ")) << lines[0].message;
        EXPECT_TRUE(lines[1].message.starts_with("KESTROVANE_TRANSLATION_BASE_URL is ignored: ")) << lines[1].message;
    }
}

TEST(ServiceEndpointOverridesTests, WithoutAHookThePublicServicesAreUsedSilently) {
    const kestrovane::test::ScopedEnvironment weatherHook("KESTROVANE_WEATHER_BASE_URL", "");
    const kestrovane::test::ScopedEnvironment translationHook("KESTROVANE_TRANSLATION_BASE_URL", "");
    const kestrovane::test::LogCapture log;
    EXPECT_EQ(addresses(ServiceEndpointOverrides::weather()), addresses(WeatherEndpoints::live()));
    EXPECT_EQ(ServiceEndpointOverrides::translationBaseURL(), TranslationPlatformFactory::googleBaseURL);
    // Going without a hook is not a refusal, so the "is ignored" line must not appear.
    EXPECT_TRUE(log.lines().empty());
}
