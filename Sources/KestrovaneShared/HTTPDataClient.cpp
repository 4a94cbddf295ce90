/*
 * Runs a request through boundedData with the body limit checked before and after, and offers a
 * blocking form that turns the callback's result into a return value or a thrown HTTPDataError.
 */
#include "KestrovaneShared/HTTPDataClient.hpp"

#include <future>
#include <memory>

namespace kestrovane {

void HTTPDataClient::data(const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
                          Completion completion) const {
    // A negative limit fails at once, before boundedData is reached; 0 is allowed and admits only
    // an empty body.
    if (maximumBytes < 0) {
        completion(HTTPDataError(HTTPDataError::Kind::dataLengthExceedsMaximum));
        return;
    }
    boundedData(request, maximumBytes, token,
                [maximumBytes, completion = std::move(completion)](HTTPDataResult result) {
                    const auto* response = std::get_if<HTTPDataResponse>(&result);
                    if (response != nullptr && static_cast<std::int64_t>(response->body.size()) > maximumBytes) {
                        completion(HTTPDataError(HTTPDataError::Kind::dataLengthExceedsMaximum));
                        return;
                    }
                    completion(std::move(result));
                });
}

HTTPDataResponse HTTPDataClient::dataWaiting(const HTTPRequest& request, std::int64_t maximumBytes,
                                             const CancellationToken& token) const {
    // Held by shared_ptr so that the lambda stays copyable, which a captured std::promise would
    // prevent.
    auto promise = std::make_shared<std::promise<HTTPDataResult>>();
    auto future = promise->get_future();
    data(request, maximumBytes, token, [promise](HTTPDataResult result) { promise->set_value(std::move(result)); });
    // Blocks until the completion has run, so the calling thread must not be one the completion
    // needs.
    auto result = future.get();
    if (auto* error = std::get_if<HTTPDataError>(&result)) {
        throw std::move(*error);
    }
    return std::get<HTTPDataResponse>(std::move(result));
}

} // namespace kestrovane
