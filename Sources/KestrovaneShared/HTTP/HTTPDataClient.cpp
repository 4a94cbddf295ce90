/*
 * Wraps the transport with a check of the limit before the request and of the body size after it.
 */
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

namespace kestrovane {

void HTTPDataClient::data(const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
                          Completion completion) const {
    if (maximumBytes < 0) {
        completion(HTTPDataError(HTTPDataError::Kind::dataLengthExceedsMaximum));
        return;
    }
    boundedData(request, maximumBytes, token,
                [maximumBytes, completion = std::move(completion)](HTTPDataResult result) mutable {
                    const auto* response = std::get_if<HTTPDataResponse>(&result);
                    // Errors leave the pointer null and pass through unchanged. With a limit of
                    // 10, a body of 10 bytes is delivered and one of 11 becomes an error.
                    if (response != nullptr && static_cast<std::int64_t>(response->body.size()) > maximumBytes) {
                        completion(HTTPDataError(HTTPDataError::Kind::dataLengthExceedsMaximum));
                        return;
                    }
                    completion(std::move(result));
                });
}

} // namespace kestrovane
