/*
 * Downloads one remote image and passes its bytes to the renderer that makes the preview.
 * `loadPreview` sends the request with a size limit, checks the response and then either completes
 * with none or leaves the completion to `rendering`. The set of image extensions is shared with
 * the resolver that picks candidate links.
 */
#include "ClipboardFeature/ClipboardRemoteImagePreviewLoader.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteRequest.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

bool isImage(const HTTPResponse& response, const URL& url) {
    const auto type = response.value("Content-Type");
    // The search accepts "image" anywhere in the type, in any letter case. If the header is
    // missing or names something else, the extension of the requested address decides.
    if (type && text::lowercased(*type).find("image") != std::string::npos) {
        return true;
    }
    return clipboardPreviewImageExtensions().contains(text::lowercased(url.pathExtension()));
}

} // namespace

const std::set<std::string>& clipboardPreviewImageExtensions() {
    // Entries are lower case and have no dot, so callers lowercase an extension before looking it
    // up.
    static const std::set<std::string> extensions = {"avif", "bmp", "gif", "heic", "heif", "jfif",
                                                     "jpeg", "jpg", "png", "tif",  "tiff", "webp"};
    return extensions;
}

bool ClipboardRemoteImagePreviewLoader::isVideoThumbnail(const URL& url) const {
    const auto host = ClipboardWebsiteURL::lowercasedHost(url);
    // Both parts must hold: a known thumbnail host or subdomain, and "/vi/" in the path. The
    // result becomes the trimming flag for the renderer.
    return host &&
           (*host == hosts.videoThumbnailHost || *host == hosts.videoOtherThumbnailHost ||
            isSubdomain(*host, hosts.videoThumbnailDomain)) &&
           url.components().percentEncodedPath.find("/vi/") != std::string::npos;
}

void ClipboardRemoteImagePreviewLoader::loadPreview(const URL& url, const CancellationToken& token,
                                                    Completion completion) const {
    // With no bytes allowed, the request is not sent, but the caller still gets its completion.
    if (budget.maximumEncodedSourceBytes <= 0) {
        completion(std::nullopt);
        return;
    }
    const HTTPRequest request{
        .url = url.absoluteString(),
        .headers = {{"User-Agent", std::string(ClipboardWebsiteRequest::userAgent)},
                    {"Accept", "image/avif,image/webp,image/apng,image/svg+xml,image/*,*/*;q=0.8"}},
        .timeout = 8s};
    // Budget and rendering are copied into the callback, so it does not depend on this loader
    // still existing when the response arrives.
    loadData.data(request, budget.maximumEncodedSourceBytes, token,
                  [url, token, budget = budget, rendering = rendering, trimming = isVideoThumbnail(url),
                   completion = std::move(completion)](HTTPDataResult result) mutable {
                      auto* loaded = std::get_if<HTTPDataResponse>(&result);
                      const auto maximum = budget.maximumEncodedSourceBytes;
                      // `loaded` is null when the request gave no response, so it is tested before
                      // anything reads it. The declared length may be absent or wrong, so the
                      // received body is measured as well.
                      if (!loaded || !ClipboardWebsiteRequest::isAcceptedStatus(loaded->response.statusCode) ||
                          !isImage(loaded->response, url) || loaded->response.expectedContentLength > maximum ||
                          static_cast<std::int64_t>(loaded->body.size()) > maximum || token.isCancelled()) {
                          completion(std::nullopt);
                          return;
                      }
                      rendering.makePreview(std::move(loaded->body), trimming, budget, token, std::move(completion));
                  });
}

} // namespace kestrovane
