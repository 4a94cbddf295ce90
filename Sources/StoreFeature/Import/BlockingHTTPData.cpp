/*
 * Turns the client's callback into a blocking call. The wait has no timeout: cancelling ends it
 * only once the client answers, so the client must not need this thread to do so.
 */
#include "StoreFeature/Import/BlockingHTTPData.hpp"

#include <future>
#include <memory>

namespace kestrovane {

HTTPDataResponse fetchBlocking(const HTTPDataClient& client, const HTTPRequest& request, std::int64_t maximumBytes,
                               const CancellationToken& token) {
    // Shared with the callback, so the promise outlives this frame.
    auto promise = std::make_shared<std::promise<HTTPDataResult>>();
    auto answer = promise->get_future();
    client.data(request, maximumBytes, token,
                [promise](HTTPDataResult result) { promise->set_value(std::move(result)); });
    auto result = answer.get();
    if (auto* error = std::get_if<HTTPDataError>(&result)) {
        throw std::move(*error);
    }
    return std::get<HTTPDataResponse>(std::move(result));
}

} // namespace kestrovane
