/*
 * Requests a page with browser-like headers and a six-second limit, then hands back its text and
 * base address through the completion. The response passes through three checks in one condition:
 * a response arrived, its status is accepted, and its type is HTML. Failing one of them completes
 * with none.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteHeadLoader.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteRequest.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

bool isHTML(const HTTPResponse& response) {
    const auto type = response.value("Content-Type");
    // A response without the header counts as HTML. Otherwise a substring search is used, because
    // the value often carries parameters, as in "text/html; charset=utf-8".
    if (!type) {
        return true;
    }
    const auto lowered = text::lowercased(*type);
    return lowered.find("text/html") != std::string::npos || lowered.find("application/xhtml") != std::string::npos;
}

} // namespace

void ClipboardWebsiteHeadLoader::load(const URL& url, std::int64_t maximumBytes, const CancellationToken& token,
                                      Completion completion) const {
    const HTTPRequest request{.url = url.absoluteString(),
                              .headers = {{"User-Agent", std::string(ClipboardWebsiteRequest::userAgent)},
                                          {"Accept", "text/html,application/xhtml+xml"}},
                              .timeout = 6s};
    // The callback holds its own copy of the address, since the caller's reference may be gone
    // when the answer arrives.
    loadHeadData.data(request, maximumBytes, token,
                      [url, maximumBytes, completion = std::move(completion)](HTTPDataResult result) mutable {
                          const auto* loaded = std::get_if<HTTPDataResponse>(&result);
                          if (!loaded || !ClipboardWebsiteRequest::isAcceptedStatus(loaded->response.statusCode) ||
                              !isHTML(loaded->response)) {
                              completion(std::nullopt);
                              return;
                          }
                          // A negative limit is raised to 0 before the cast, which would otherwise
                          // turn it into a huge unsigned length.
                          const auto length = std::min(
                              loaded->body.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, maximumBytes)));
                          const std::string_view body(reinterpret_cast<const char*>(loaded->body.data()), length);
                          // The requested address stands in when the one reported by the response
                          // does not parse.
                          auto baseURL = URL::parsed(loaded->response.url).value_or(url);
                          completion(ClipboardWebsiteHead{lossyUTF8(body), std::move(baseURL)});
                      });
}

} // namespace kestrovane
