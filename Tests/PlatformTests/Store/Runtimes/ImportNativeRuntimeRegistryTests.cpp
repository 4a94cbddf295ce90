/*
 * Checks that static and remote lists are answered through the registry, with a local HTTP server
 * standing in for the remote source. The server's address goes into the rig before the registry is
 * built from the rig's service, and promises carry the typed query and the row titles back to the
 * test.
 */
#include "Platform/Network/CurlHTTPTransport.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"
#include "StoreFeatureTests/Runtimes/ImportNativeRuntimeRig.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

// Static and remote lists answer natively through the registry; the remote one
// from a server on 127.0.0.1, with the typed query in its address.
TEST(ImportNativeRuntimeRegistry, StaticAndRemoteListsAnswerNatively) {
    // A promise can be set once, so the route must be asked for a single time; a second request
    // would make set_value throw.
    std::promise<std::string> askedQuery;
    LocalHTTPServer server([&](httplib::Server& routes) {
        routes.Get("/items", [&](const httplib::Request& request, httplib::Response& response) {
            askedQuery.set_value(request.get_param_value("q"));
            response.set_content(R"({"results":[{"title":"Remote one","id":"r1"}]})", "application/json");
        });
    });
    // {query} is the placeholder that the typed text replaces when the list is loaded.
    ImportNativeRuntimeRig rig(server.url("/items") + "?q={query}");
    rig.http = liveHTTPDataClient();
    const ExtensionRuntimeRegistry registry({std::make_shared<const RaycastExtensionRuntimeService>(rig.service())});

    // Turns the callback into a return value. A failed load, or one without commands, gives an
    // empty list, which then fails the comparison with the expected titles.
    const auto listed = [&](const std::string& commandID, std::optional<std::string> query) {
        std::promise<std::vector<std::string>> titles;
        auto answer = titles.get_future();
        registry.commands({.importID = "imp-1", .commandID = commandID, .query = std::move(query)},
                          [&](AsyncResult<std::optional<ExtensionRuntime::Commands>> result) {
                              std::vector<std::string> found;
                              if (!result.failed() && result.value()) {
                                  for (const auto& command : *result.value()) {
                                      found.push_back(command.presentation().title);
                                  }
                              }
                              titles.set_value(found);
                          });
        EXPECT_EQ(answer.wait_for(30s), std::future_status::ready);
        return answer.get();
    };
    EXPECT_EQ(listed("static", std::nullopt), (std::vector<std::string>{"One", "Two"}));
    // The space and the ampersand need escaping in the address: an unescaped & would end the q
    // parameter, and the server would see "a b" instead of "a b&c".
    EXPECT_EQ(listed("remote", "a b&c"), (std::vector<std::string>{"Remote one"}));
    EXPECT_EQ(askedQuery.get_future().get(), "a b&c");
}
