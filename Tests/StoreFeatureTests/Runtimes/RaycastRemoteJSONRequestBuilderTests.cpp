/*
 * Checks how a described remote list, the stored preference values and a query string become an
 * HTTP request, and which inputs are refused. The cases sit in tables whose rows go through the
 * builder's static functions one at a time: first the address alone, then the body alone, then the
 * whole request with its headers. Descriptions name preferences rather than hold their values, so
 * a row supplies both the name and the map it is looked up in. Refusals arrive as exceptions, a
 * bad address as one type and credential problems as another.
 */
#include "KestrovaneShared/HTTP/HTTPDataError.hpp"
#include "KestrovaneShared/HTTP/HTTPResponse.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONListError.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONRequestBuilder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kestrovane;
using Builder = RaycastRemoteJSONRequestBuilder;

namespace {

// Optional parts such as the body template, auth and base preference names stay unset here. Tests
// assign them on the returned value, so a row that skips one exercises its absence.
StaticRaycastRemoteJSONList list(std::string url) {
    return {.url = std::move(url), .method = "GET", .kind = "generic-json"};
}

std::string bodyText(const HTTPRequest& request) {
    return {request.body.begin(), request.body.end()};
}

} // namespace

TEST(RaycastRemoteJSONRequestBuilder, AddressesTakeTheEncodedQueryAfterTheNormalizedBase) {
    const struct Case {
        const char* name;
        std::string url;
        // The name of the preference holding the base address, not the address itself. A name
        // whose value is absent or blank leaves the template relative, as the "/items" results
        // show.
        std::optional<std::string> base;
        // Also a preference name. It counts only when a base name is set too, and a blank value
        // falls back to the base.
        std::optional<std::string> override;
        Builder::PreferenceValues preferences;
        std::string query;
        std::string expected;
    } cases[] = {
        {"query is one component",
         "https://api.example.com/s?q={query}&n=1",
         {},
         {},
         {},
         "a b&c",
         "https://api.example.com/s?q=a%20b%26c&n=1"},
        {"reserved and non-ASCII bytes",
         "https://x.example/{query}",
         {},
         {},
         {},
         "=+#/é~",
         "https://x.example/%3D%2B%23%2F%C3%A9~"},
        {"empty query", "https://x.example/s?q={query}", {}, {}, {}, "", "https://x.example/s?q="},
        {"host without scheme, trailing slash",
         "/items?q={query}",
         "base",
         {},
         {{"base", " api.example.com/v1/ \n"}},
         "x",
         "https://api.example.com/v1/items?q=x"},
        {"plain scheme in capitals stays",
         "/items",
         "base",
         {},
         {{"base", "HTTP://Host.Example"}},
         "",
         "HTTP://Host.Example/items"},
        {"second trailing slash stays",
         "/items",
         "base",
         {},
         {{"base", "https://x.example//"}},
         "",
         "https://x.example//items"},
        {"blank base", "/items", "base", {}, {{"base", "   "}}, "", "/items"},
        {"missing base", "/items", "base", {}, {}, "", "/items"},
        {"override without base is ignored",
         "https://x.example/items",
         {},
         "over",
         {{"over", "https://y.example"}},
         "",
         "https://x.example/items"},
        {"blank override uses the base",
         "/items",
         "base",
         "over",
         {{"base", "a.example"}, {"over", " \t"}},
         "",
         "https://a.example/items"},
        {"override wins",
         "/items",
         "base",
         "over",
         {{"base", "a.example"}, {"over", "b.example/"}},
         "",
         "https://b.example/items"},
    };
    for (const auto& testCase : cases) {
        // Names the row in a failure message. The check is an EXPECT, so the remaining rows still
        // run after one fails.
        SCOPED_TRACE(testCase.name);
        auto described = list(testCase.url);
        described.baseURLPreferenceName = testCase.base;
        described.overrideBaseURLPreferenceName = testCase.override;
        EXPECT_EQ(Builder::urlString(described, testCase.preferences, testCase.query), testCase.expected);
    }
}

// "${query}" receives the query escaped for the inside of a JSON string, without adding quotes,
// while "{query}" receives it raw. Filling happens in a single pass: a query that itself reads
// "${query}{query}" lands in the body untouched, where a second pass would replace it again.
TEST(RaycastRemoteJSONRequestBuilder, BodyTemplatesEscapeOnlyTheDollarPlaceholderAndFillInOnce) {
    const struct Case {
        // No template must give no body at all, which is a different result from an empty body.
        std::optional<std::string> bodyTemplate;
        std::string query;
        std::optional<std::string> expected;
    } cases[] = {
        {std::nullopt, "x", std::nullopt},
        {R"({"q":"${query}","raw":"{query}"})", "say \"hi\"/\n",
         "{\"q\":\"say \\\"hi\\\"\\/\\n\",\"raw\":\"say \"hi\"/\n\"}"},
        {R"({"q":"${query}{query}"})", "", R"({"q":""})"},
        {R"({"q":"{query}"})", "${query}{query}", R"({"q":"${query}{query}"})"},
    };
    for (const auto& testCase : cases) {
        auto described = list("https://x.example");
        described.bodyTemplate = testCase.bodyTemplate;
        EXPECT_EQ(Builder::body(described, testCase.query), testCase.expected) << testCase.query;
    }
}

TEST(RaycastRemoteJSONRequestBuilder, RequestCarriesMethodHeadersBodyAndTimeOut) {
    auto described = list("https://x.example/search");
    described.method = "POST";
    described.bodyTemplate = R"({"q":"${query}"})";
    // The auth value carries the preference name "token"; the secret "t0k" comes from the map
    // passed to request and ends up in the Authorization header.
    described.auth = StaticRaycastRemoteJSONBearerAuth{"token"};
    const auto request = Builder::request(described, {{"token", "t0k"}}, "a", "Weather");
    EXPECT_EQ(request.url, "https://x.example/search");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.timeout, std::chrono::milliseconds(60'000));
    // Headers are compared as a vector, so their order is part of the expectation, with
    // Authorization last.
    EXPECT_EQ(request.headers, (std::vector<std::pair<std::string, std::string>>{{"Accept", "application/json"},
                                                                                 {"Content-Type", "application/json"},
                                                                                 {"Authorization", "Bearer t0k"}}));
    EXPECT_EQ(bodyText(request), R"({"q":"a"})");

    for (const auto* address : {"not an address", "/relative/only", "https://"}) {
        SCOPED_TRACE(address);
        try {
            (void)Builder::request(list(address), {}, "", "Weather");
            // Reached only if no exception was thrown. Without this line a builder that accepted
            // the address would pass the test unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const HTTPDataError& error) {
            EXPECT_EQ(error.kind(), HTTPDataError::Kind::badURL);
        }
    }
}

// Two separate refusals are covered: credentials whose preference is blank, and credentials that
// would go over plain http to another host. The row without auth uses plain http and succeeds, so
// the transport rule applies only when there is something to protect.
TEST(RaycastRemoteJSONRequestBuilder, CredentialsComeFromPreferencesAndTravelOnlyOverHttpsOrLoopback) {
    const StaticRaycastRemoteJSONAuth bearer = StaticRaycastRemoteJSONBearerAuth{"apiToken"};
    const StaticRaycastRemoteJSONAuth basic = StaticRaycastRemoteJSONBasicAuth{"user", "pass"};
    // "Weather" is the display name given to request, which the messages quote to tell the user
    // which list is meant.
    const std::string refused =
        "Kestrovane sends the credentials of Weather only over https or to this computer. Use an https address.";
    const struct Case {
        const char* name;
        std::optional<StaticRaycastRemoteJSONAuth> auth;
        Builder::PreferenceValues preferences;
        std::string url;
        std::optional<std::string> header; // none: no Authorization header
        // Empty means the request must succeed. Rows that set it expect an exception with exactly
        // this text, and their header value is then not looked at.
        std::string error = {};
    } cases[] = {
        {"bearer trimmed", bearer, {{"apiToken", " abc \n"}}, "https://x.example", "Bearer abc"},
        {"blank bearer",
         bearer,
         {{"apiToken", " \n"}},
         "https://x.example",
         {},
         "Configure apiToken before loading Weather."},
        {"basic", basic, {{"user", "user"}, {"pass", "pass"}}, "https://x.example", "Basic dXNlcjpwYXNz"},
        {"basic without password",
         basic,
         {{"user", "user"}, {"pass", ""}},
         "https://x.example",
         {},
         "Configure user and pass preferences before loading Weather."},
        {"no auth", std::nullopt, {{"apiToken", "abc"}}, "http://x.example", std::nullopt},
        {"plain http elsewhere", bearer, {{"apiToken", "abc"}}, "http://x.example/list", {}, refused},
        {"loopback v4", bearer, {{"apiToken", "abc"}}, "http://127.0.0.1:8080/list", "Bearer abc"},
        {"loopback v6", bearer, {{"apiToken", "abc"}}, "http://[::1]/list", "Bearer abc"},
        {"localhost", bearer, {{"apiToken", "abc"}}, "http://localhost/list", "Bearer abc"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto described = list(testCase.url);
        described.auth = testCase.auth;
        try {
            const auto request = Builder::request(described, testCase.preferences, "", "Weather");
            // Together with the comparison in the catch block this covers both directions: a
            // success where an error was expected fails here, and an unexpected error fails below
            // because its text differs from the empty string.
            EXPECT_TRUE(testCase.error.empty());
            EXPECT_EQ(headerFieldValue(request.headers, "Authorization"), testCase.header);
        } catch (const RaycastRemoteJSONListError& error) {
            EXPECT_EQ(error.what(), testCase.error);
            EXPECT_EQ(error.code(), 1);
        }
    }
}
