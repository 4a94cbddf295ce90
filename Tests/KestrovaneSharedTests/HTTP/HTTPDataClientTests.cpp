/*
 * Checks that the client enforces the body limit itself instead of relying on its transport. A
 * negative limit is answered with an error before the transport is called, and a body that comes
 * back too long is turned into the same error.
 */
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace kestrovane;

namespace {

// A transport that answers every request with `size` bytes, whatever the limit.
HTTPDataClient careless(std::size_t size, int& calls) {
    // Captures the counter by reference, so it has to outlive the client.
    return HTTPDataClient{.boundedData = [size, &calls](const HTTPRequest& request, std::int64_t,
                                                        const CancellationToken&, HTTPDataClient::Completion done) {
        ++calls;
        done(HTTPDataResponse{std::vector<std::uint8_t>(size, 1), HTTPResponse{.url = request.url, .statusCode = 200}});
    }};
}

// Gives nullopt for a successful response, so one comparison covers both success and failure.
std::optional<HTTPDataError::Kind> errorKind(const HTTPDataResult& result) {
    if (const auto* error = std::get_if<HTTPDataError>(&result)) {
        return error->kind();
    }
    return std::nullopt;
}

} // namespace

TEST(HTTPDataClientTests, RefusesNegativeLimitsUnsentAndBodiesPastTheLimitWhateverTheTransportDid) {
    int calls = 0;
    const auto client = careless(10, calls);
    std::optional<HTTPDataResult> answer;
    const auto record = [&answer](HTTPDataResult result) { answer = std::move(result); };

    client.data(HTTPRequest{.url = "https://example.com/a"}, -1, CancellationToken(), record);
    EXPECT_EQ(errorKind(*answer), HTTPDataError::Kind::dataLengthExceedsMaximum);
    EXPECT_EQ(calls, 0);

    client.data(HTTPRequest{.url = "https://example.com/a"}, 9, CancellationToken(), record);
    EXPECT_EQ(errorKind(*answer), HTTPDataError::Kind::dataLengthExceedsMaximum);

    // The limit is inclusive: ten bytes pass at 10 but were refused at 9.
    client.data(HTTPRequest{.url = "https://example.com/a"}, 10, CancellationToken(), record);
    EXPECT_EQ(errorKind(*answer), std::nullopt);
    EXPECT_EQ(std::get<HTTPDataResponse>(*answer).body.size(), 10u);
}
