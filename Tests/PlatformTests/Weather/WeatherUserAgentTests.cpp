/*
 * Checks how the User-Agent for MET Norway is built from the application version and an optional
 * contact in the user defaults. An unusable contact is left out and logged once, leaving the bare
 * product name.
 */
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "KestrovaneShared/Diagnostics/ApplicationVersion.hpp"
#include "Platform/Weather/WeatherPlatformFactory.hpp"
#include "Support/LogCapture.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(WeatherUserAgentTests, NamesTheProductAndVersionAndAConfiguredContactOnly) {
    const auto product = "Kestrovane/" + std::string(applicationVersion());
    struct Case {
        const char* name;
        std::optional<std::string> contact;
        std::string userAgent;
        bool logged;
    };
    // An absent key and an empty string both count as no contact and log nothing. A line break
    // would end the header line early, so such a contact is dropped whole, not trimmed.
    const std::vector<Case> cases = {
        {"no contact", std::nullopt, product, false},
        {"an empty contact", "", product, false},
        {"an e-mail address", "ops@example.org", product + " ops@example.org", false},
        {"a web address", "https://example.org/contact", product + " https://example.org/contact", false},
        {"a line break", "ops@example.org\r\nX-Injected: 1", product, true},
        {"outside ASCII", "opé@example.org", product, true},
    };
    for (const auto& testCase : cases) {
        InMemoryUserDefaultsStore defaults;
        if (testCase.contact) {
            defaults.setString(WeatherPlatformFactory::userAgentContactKey, *testCase.contact);
        }
        // Created anew in each round, so the count covers this case alone.
        const kestrovane::test::LogCapture log;
        EXPECT_EQ(WeatherPlatformFactory::metNorwayUserAgent(defaults), testCase.userAgent) << testCase.name;
        EXPECT_EQ(log.lines("Weather").size(), testCase.logged ? 1U : 0U) << testCase.name;
    }
}
