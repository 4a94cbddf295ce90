#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestrovane::test {

// One canned answer.
struct FakeAnswer {
    int status = 200;
    std::string contentType = "text/html";
    std::string body{};
    // The address reached after redirects; the requested one when empty.
    std::string finalURL{};
};

// An HTTP client answering from a table keyed by method and address, at once
// and on the calling thread; unknown addresses fail as unreachable hosts.
class FakeWebsites {
public:
    void answer(const std::string& url, FakeAnswer answer, const std::string& method = "GET") {
        answers_[{method, url}] = std::move(answer);
    }

    [[nodiscard]] HTTPDataClient client() {
        return HTTPDataClient{[this](const HTTPRequest& request, std::int64_t, const CancellationToken&,
                                     HTTPDataClient::Completion completion) {
            requests_.push_back(request);
            const auto found = answers_.find({request.method, request.url});
            if (found == answers_.end()) {
                completion(HTTPDataError(HTTPDataError::Kind::cannotFindHost));
                return;
            }
            const auto& answer = found->second;
            HTTPResponse response{.url = answer.finalURL.empty() ? request.url : answer.finalURL,
                                  .statusCode = answer.status};
            if (!answer.contentType.empty()) {
                response.headers.emplace_back("Content-Type", answer.contentType);
            }
            completion(HTTPDataResponse{{answer.body.begin(), answer.body.end()}, response});
        }};
    }

    // "METHOD address" of every request, in order.
    [[nodiscard]] std::vector<std::string> requestLines() const {
        std::vector<std::string> lines;
        for (const auto& request : requests_) {
            lines.push_back(request.method + " " + request.url);
        }
        return lines;
    }

private:
    std::map<std::pair<std::string, std::string>, FakeAnswer> answers_;
    std::vector<HTTPRequest> requests_;
};

} // namespace kestrovane::test
