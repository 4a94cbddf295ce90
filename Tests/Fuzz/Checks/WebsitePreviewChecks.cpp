/*
 * Fuzz checks for what a website preview takes from untrusted pages and answers: titles, images,
 * icons, thumbnails and embedded posts. An input may carry its own page address before the first
 * NUL, so that relative links are resolved against varied bases. The addresses found go through
 * requireRemote, and texts must be either absent or non-empty.
 */
#include "FuzzChecks.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteHTML.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteIconResolver.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteOEmbedClient.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"

namespace kestrovane::fuzz {
namespace {

// An address a preview may load: it parses again as written, over http or https.
void requireRemote(const std::optional<URL>& url, const char* promise) {
    if (!url) {
        return;
    }
    // Writing the address out and parsing it again must give an equal URL; otherwise the address
    // that was checked and the one later loaded from its text could differ.
    const auto reparsed = URL::parsed(url->absoluteString());
    require(reparsed == url, promise);
    require(ClipboardWebsiteURL::isRemote(*url), promise);
}

// The page address is the first field when it is one, the page the rest.
ClipboardWebsiteHead headOf(Input input) {
    const auto parts = fields(input);
    auto base = parts.size() > 1 ? URL::parsed(parts[0]) : std::nullopt;
    // A first field that is no address, or has no scheme, gives way to the fixed base, since
    // relative links need an absolute one. The field is still left out of the page.
    if (!base || base->scheme().empty()) {
        base = URL::parsed("https://example.org/articles/page.html");
    }
    // Only the first NUL separates; any later one stays part of the page.
    const auto html = parts.size() > 1 ? text(input).substr(parts[0].size() + 1) : text(input);
    // Copies the page, so the head does not depend on the input's bytes staying alive. The
    // dereference is sound because the fallback address parses.
    return {std::string(html), *base};
}

} // namespace

void checkWebsiteHead(Input input) {
    const auto head = headOf(input);
    if (const auto title = ClipboardWebsiteHTML::documentTitle(head.html)) {
        require(!title->empty(), "a page title is none rather than empty");
    }
    // A page without an image gives no URL, which requireRemote lets pass.
    requireRemote(ClipboardWebsiteHTML::metaImageURL(head, ClipboardWebsiteHTML::pageImageKeys()),
                  "a page image is an http or https address");
}

void checkOEmbedAnswer(Input input) {
    const auto answer = ClipboardWebsiteOEmbedResponse::decoded(input);
    if (!answer) {
        return;
    }
    if (answer->thumbnailURL) {
        // The raw thumbnail text may be anything. What is checked is the result of remoteURL,
        // which may refuse it by giving nothing.
        requireRemote(ClipboardWebsiteURL::remoteURL(*answer->thumbnailURL), "a thumbnail is an http or https address");
    }
    if (answer->html) {
        if (const auto post = ClipboardWebsiteHTML::embedText(*answer->html)) {
            require(!post->empty(), "an embedded post text is none rather than empty");
        }
    }
}

void checkSiteIconLinks(Input input) {
    requireRemote(ClipboardWebsiteIconResolver::bestIconURL(headOf(input)), "a site icon is an http or https address");
}

} // namespace kestrovane::fuzz
