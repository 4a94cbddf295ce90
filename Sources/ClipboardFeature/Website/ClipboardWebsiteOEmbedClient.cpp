/*
 * Loads an oEmbed document over HTTP and turns its JSON into a response of optional texts. The
 * fetch passes the loaded bytes on to the decoder. Both report trouble as an empty optional, so a
 * caller sees the same result whether the transport, the status or the content failed.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteOEmbedClient.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteRequest.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// Absent for a missing or null key; throws for any other value that is not a string.
std::optional<std::string> oEmbedText(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

} // namespace

std::optional<ClipboardWebsiteOEmbedResponse>
ClipboardWebsiteOEmbedResponse::decoded(std::span<const std::uint8_t> body) {
    // The last argument turns parse exceptions off: malformed or empty input gives a discarded
    // value, which is not an object and so ends at the check below.
    const auto document = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    // A title that is a number, say, makes the typed read throw; catching it here drops the whole
    // answer, not just that field.
    try {
        return ClipboardWebsiteOEmbedResponse{.title = oEmbedText(document, "title"),
                                              .authorName = oEmbedText(document, "author_name"),
                                              .thumbnailURL = oEmbedText(document, "thumbnail_url"),
                                              .html = oEmbedText(document, "html")};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void ClipboardWebsiteOEmbedClient::fetch(const URL& url, const CancellationToken& token, Completion completion) const {
    const HTTPRequest request{
        .url = url.absoluteString(),
        .headers = {{"Accept", "application/json"}, {"User-Agent", std::string(ClipboardWebsiteRequest::userAgent)}},
        .timeout = 6s};
    httpClient.data(request, maximumBytes, token, [completion = std::move(completion)](HTTPDataResult result) mutable {
        const auto* loaded = std::get_if<HTTPDataResponse>(&result);
        if (!loaded || !ClipboardWebsiteRequest::isAcceptedStatus(loaded->response.statusCode)) {
            completion(std::nullopt);
            return;
        }
        completion(ClipboardWebsiteOEmbedResponse::decoded(loaded->body));
    });
}

} // namespace kestrovane
