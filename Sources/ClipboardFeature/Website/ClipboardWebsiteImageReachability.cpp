/*
 * Tests image addresses with small HTTP requests and judges them by status and content type; the
 * bytes themselves are not examined. An address gets a HEAD request and, if that fails, a GET. A
 * list of candidates is walked strictly one at a time, each probe starting from the callback of
 * the last, so later addresses cost nothing once one answers.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteImageReachability.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteRequest.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// A missing header counts as an image. Searching for "icon" as well as "image" accepts types that
// name only the former.
bool looksLikeImage(const HTTPResponse& response) {
    const auto type = response.value("Content-Type");
    if (!type) {
        return true;
    }
    const auto lowered = text::lowercased(*type);
    return lowered.find("image") != std::string::npos || lowered.find("icon") != std::string::npos;
}

// Each call handles one index and passes the list, token and completion on to the next. An empty
// list, or an index past the last candidate, completes with none, so the completion is reached on
// each path.
void probeFrom(ClipboardWebsiteImageReachability reachability, std::vector<URL> candidates, std::size_t index,
               CancellationToken token, OnceCallable<void(std::optional<URL>)> completion) {
    if (index == candidates.size()) {
        completion(std::nullopt);
        return;
    }
    // Copied first, because the vector is moved into the callback within the same call that takes
    // the address.
    const auto candidate = candidates[index];
    reachability.isReachableImageByHeadThenGet(candidate, token,
                                               [reachability, candidates = std::move(candidates), index, token,
                                                completion = std::move(completion)](bool reachable) mutable {
                                                   if (reachable) {
                                                       completion(std::move(candidates[index]));
                                                       return;
                                                   }
                                                   probeFrom(std::move(reachability), std::move(candidates), index + 1,
                                                             std::move(token), std::move(completion));
                                               });
}

} // namespace

void ClipboardWebsiteImageReachability::isReachableImage(const URL& url, const std::string& method,
                                                         const CancellationToken& token, Completion completion) const {
    HTTPRequest request{.url = url.absoluteString(),
                        .method = method,
                        .headers = {{"User-Agent", std::string(ClipboardWebsiteRequest::userAgent)}},
                        .timeout = 5s};
    // The range is inclusive, hence 2,049 bytes. A server may ignore the header and send
    // everything, so the byte limit is still passed to the client.
    if (method == "GET") {
        request.headers.emplace_back("Range", "bytes=0-2048");
    }
    httpClient.data(request, maximumBytes, token, [completion = std::move(completion)](HTTPDataResult result) mutable {
        const auto* loaded = std::get_if<HTTPDataResponse>(&result);
        completion(loaded && ClipboardWebsiteRequest::isAcceptedStatus(loaded->response.statusCode) &&
                   looksLikeImage(loaded->response));
    });
}

// Some servers refuse HEAD for files they serve happily, so a failed HEAD is not conclusive. The
// second request costs time only in that case, and its result is final.
void ClipboardWebsiteImageReachability::isReachableImageByHeadThenGet(const URL& url, const CancellationToken& token,
                                                                      Completion completion) const {
    isReachableImage(url, "HEAD", token,
                     [reachability = *this, url, token, completion = std::move(completion)](bool reachable) mutable {
                         if (reachable) {
                             completion(true);
                             return;
                         }
                         reachability.isReachableImage(url, "GET", token, std::move(completion));
                     });
}

void ClipboardWebsiteImageReachability::firstReachableImage(std::vector<URL> candidates, const CancellationToken& token,
                                                            OnceCallable<void(std::optional<URL>)> completion) const {
    probeFrom(*this, std::move(candidates), 0, token, std::move(completion));
}

} // namespace kestrovane
