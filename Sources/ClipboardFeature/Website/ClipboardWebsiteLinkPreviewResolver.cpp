/*
 * Builds a title and thumbnail for a link by asking a fixed sequence of providers until one gives
 * a preview. The service-specific providers first check the address and complete with none if it
 * is not theirs, which passes control to the next; the page's own title comes last and accepts any
 * address. Most of the work is asynchronous, so each stage continues in a callback. Objects needed
 * later are kept alive by shared copies of the resolver, and the single-use completion is moved
 * along from stage to stage.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteLinkPreviewResolver.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteHTML.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <array>
#include <memory>

namespace kestrovane {
namespace {

using Resolver = ClipboardWebsiteLinkPreviewResolver;
using Provider = void (Resolver::*)(const URL&, const CancellationToken&, Resolver::Completion) const;

// Order is priority. The page title provider has no host check, so it has to stay last or it would
// answer ahead of the services.
constexpr std::array<Provider, 5> providers = {&Resolver::musicTrackPreview, &Resolver::videoPreview,
                                               &Resolver::socialPostPreview, &Resolver::photoPostPreview,
                                               &Resolver::pageTitlePreview};

// Tried from front to back; the first file that answers as an image is used.
constexpr std::array<const char*, 4> videoThumbnailFiles = {"maxresdefault.jpg", "hq720.jpg", "sddefault.jpg",
                                                            "hqdefault.jpg"};

// Tries the provider at one index and, if it gives none, calls itself from the callback with the
// next. Past the last index the whole search completes with none.
void resolveFrom(std::shared_ptr<const Resolver> resolver, URL pageURL, std::size_t provider, CancellationToken token,
                 Resolver::Completion completion) {
    if (provider == providers.size()) {
        completion(std::nullopt);
        return;
    }
    // The callback below copies the shared pointer, so the object behind this reference outlives
    // the provider's asynchronous work.
    const auto& resolverRef = *resolver;
    (resolverRef.*providers[provider])(pageURL, token,
                                       [resolver, pageURL, provider, token, completion = std::move(completion)](
                                           std::optional<ClipboardWebsiteLinkPreview> preview) mutable {
                                           if (preview) {
                                               completion(std::move(preview));
                                               return;
                                           }
                                           resolveFrom(std::move(resolver), std::move(pageURL), provider + 1,
                                                       std::move(token), std::move(completion));
                                       });
}

// The service's oEmbed address for `items`.
std::optional<URL> oEmbedURL(const std::string& host, std::string path, std::vector<URLQueryItem> items) {
    URLComponents components{.scheme = "https", .percentEncodedHost = host, .percentEncodedPath = std::move(path)};
    components.setQueryItems(std::move(items));
    return components.url();
}

// No base address is passed here, unlike for links found in a page.
std::optional<URL> parsedURL(const std::optional<std::string>& text) {
    return text ? ClipboardWebsiteURL::remoteURL(*text) : std::nullopt;
}

// An address without a host belongs to no domain.
bool isHostOrSubdomainOfAny(const URL& url, std::initializer_list<std::string_view> domains) {
    const auto host = ClipboardWebsiteURL::lowercasedHost(url);
    return host && std::any_of(domains.begin(), domains.end(),
                               [&](std::string_view domain) { return isHostOrSubdomain(*host, domain); });
}

// The social post's title from its oEmbed answer: the embedded text, else the
// title, or the author when the title is missing.
std::optional<std::string> socialTitle(const std::optional<ClipboardWebsiteOEmbedResponse>& answer) {
    if (!answer) {
        return std::nullopt;
    }
    // An embed snippet that cleans down to nothing does not end the search; the title or author is
    // tried next.
    if (auto text = answer->html ? ClipboardWebsiteHTML::embedText(*answer->html) : std::nullopt) {
        return text;
    }
    // The author is used only when the title is absent. A title that is present but blank cleans
    // to none.
    return ClipboardWebsiteHTML::cleanTitle(answer->title ? answer->title : answer->authorName);
}

} // namespace

// The chain runs on its own copy of the resolver, so the caller need not keep this object until
// the completion is called.
void Resolver::resolvePreview(const URL& pageURL, const CancellationToken& token, Completion completion) const {
    resolveFrom(std::make_shared<const Resolver>(*this), pageURL, 0, token, std::move(completion));
}

// Completes with none at once, without a request, for an address outside the player's host or when
// no endpoint can be built.
void Resolver::musicTrackPreview(const URL& pageURL, const CancellationToken& token, Completion completion) const {
    const auto endpoint = isHostOrSubdomainOfAny(pageURL, {hosts.musicPlayerHost})
                              ? oEmbedURL(hosts.musicPlayerHost, "/oembed", {{"url", pageURL.absoluteString()}})
                              : std::nullopt;
    if (!endpoint) {
        completion(std::nullopt);
        return;
    }
    oEmbedClient.fetch(*endpoint, token, [completion = std::move(completion)](auto answer) mutable {
        if (!answer) {
            completion(std::nullopt);
            return;
        }
        // Once the service answers, this is a preview even if both title and thumbnail are
        // missing, so later providers are not asked.
        completion(ClipboardWebsiteLinkPreview{ClipboardWebsiteHTML::cleanTitle(answer->title),
                                               parsedURL(answer->thumbnailURL)});
    });
}

// Takes the title from the oEmbed answer but looks for a better thumbnail than the one named
// there, which serves only as a fallback. Without an answer no thumbnail is probed.
void Resolver::videoPreview(const URL& pageURL, const CancellationToken& token, Completion completion) const {
    const auto host = ClipboardWebsiteURL::lowercasedHost(pageURL);
    const bool isVideoHost = host && (*host == hosts.videoWWWHost || *host == hosts.videoMobileHost ||
                                      *host == hosts.videoShortLinkHost || isHostOrSubdomain(*host, hosts.videoDomain));
    const auto endpoint =
        isVideoHost ? oEmbedURL(hosts.videoWWWHost, "/oembed", {{"format", "json"}, {"url", pageURL.absoluteString()}})
                    : std::nullopt;
    if (!endpoint) {
        completion(std::nullopt);
        return;
    }
    // The thumbnail search starts inside the oEmbed callback and needs the hosts and the prober,
    // so the callback holds a copy of the resolver.
    auto resolver = std::make_shared<const Resolver>(*this);
    oEmbedClient.fetch(
        *endpoint, token, [resolver, pageURL, token, completion = std::move(completion)](auto answer) mutable {
            if (!answer) {
                completion(std::nullopt);
                return;
            }
            resolver->videoThumbnailURL(ClipboardWebsiteURL::videoIdentifier(pageURL, resolver->hosts),
                                        parsedURL(answer->thumbnailURL), token,
                                        [title = ClipboardWebsiteHTML::cleanTitle(answer->title),
                                         completion = std::move(completion)](std::optional<URL> thumbnail) mutable {
                                            completion(ClipboardWebsiteLinkPreview{title, std::move(thumbnail)});
                                        });
        });
}

// Without an identifier the candidate list stays empty, and the prober then reports none, which
// leads straight to the fallback. In the worst case four files are each probed by HEAD and GET,
// eight requests, before the fallback is taken.
void Resolver::videoThumbnailURL(const std::optional<std::string>& videoIdentifier, std::optional<URL> fallback,
                                 const CancellationToken& token,
                                 OnceCallable<void(std::optional<URL>)> completion) const {
    std::vector<URL> candidates;
    if (videoIdentifier && !videoIdentifier->empty()) {
        for (const auto* file : videoThumbnailFiles) {
            if (auto url =
                    URL::parsed("https://" + hosts.videoThumbnailHost + "/vi/" + *videoIdentifier + "/" + file)) {
                candidates.push_back(std::move(*url));
            }
        }
    }
    imageReachability.firstReachableImage(
        std::move(candidates), token,
        [fallback = std::move(fallback), completion = std::move(completion)](std::optional<URL> found) mutable {
            // The fallback is not probed and may itself be none.
            completion(found ? std::move(found) : fallback);
        });
}

// Combines two sources: the oEmbed answer for the title and the page itself for the image, with
// the page's title element standing in if the answer gave none. The page is requested even when
// the oEmbed request fails.
void Resolver::socialPostPreview(const URL& pageURL, const CancellationToken& token, Completion completion) const {
    if (!isHostOrSubdomainOfAny(pageURL, {hosts.socialDomain, hosts.socialOtherDomain})) {
        completion(std::nullopt);
        return;
    }
    auto resolver = std::make_shared<const Resolver>(*this);
    // One page load serves both the missing title and the page image.
    auto readPage = [resolver, pageURL, token,
                     completion = std::move(completion)](std::optional<ClipboardWebsiteOEmbedResponse> answer) mutable {
        resolver->headLoader.load(
            pageURL, maximumPageBytes, token,
            [title = socialTitle(answer),
             completion = std::move(completion)](std::optional<ClipboardWebsiteHead> head) mutable {
                // The page title is read only if the answer gave none. When the page could not be
                // loaded, the title from the answer, if present, still makes a preview without an
                // image.
                auto pageTitle = !title && head ? ClipboardWebsiteHTML::documentTitle(head->html) : title;
                auto image = head ? ClipboardWebsiteHTML::metaImageURL(*head, ClipboardWebsiteHTML::pageImageKeys())
                                  : std::nullopt;
                // Either part alone is enough for a preview. With neither, none is reported and
                // the next provider gets its turn.
                if (!pageTitle && !image) {
                    completion(std::nullopt);
                    return;
                }
                completion(ClipboardWebsiteLinkPreview{std::move(pageTitle), std::move(image)});
            });
    };
    const auto endpoint =
        oEmbedURL(hosts.socialPublishingHost, "/oembed", {{"omit_script", "true"}, {"url", pageURL.absoluteString()}});
    if (!endpoint) {
        readPage(std::nullopt);
        return;
    }
    // The callback owns the single-use completion, so it is moved here. The branch above returns
    // after using it, which keeps it to one call.
    oEmbedClient.fetch(*endpoint, token, std::move(readPage));
}

void Resolver::photoPostPreview(const URL& pageURL, const CancellationToken& token, Completion completion) const {
    // The canonical post address, not the one the user copied, is sent to the service. An address
    // that has none is not a post and ends this provider without a request.
    const auto post = ClipboardWebsiteURL::canonicalPostURL(pageURL, hosts);
    const auto endpoint =
        post ? oEmbedURL(hosts.photoWWWHost, "/api/v1/oembed/", {{"url", post->absoluteString()}}) : std::nullopt;
    if (!endpoint) {
        completion(std::nullopt);
        return;
    }
    oEmbedClient.fetch(*endpoint, token, [completion = std::move(completion)](auto answer) mutable {
        auto title = answer ? ClipboardWebsiteHTML::cleanTitle(answer->title) : std::nullopt;
        auto thumbnail = answer ? parsedURL(answer->thumbnailURL) : std::nullopt;
        // An answer with neither a title nor a thumbnail counts as no preview, which lets the page
        // title provider try.
        if (!title && !thumbnail) {
            completion(std::nullopt);
            return;
        }
        completion(ClipboardWebsiteLinkPreview{std::move(title), std::move(thumbnail)});
    });
}

// Works for any address whose page loads as HTML and has a title that is not blank. It never
// supplies an image, and as the last provider its none becomes the final result.
void Resolver::pageTitlePreview(const URL& pageURL, const CancellationToken& token, Completion completion) const {
    headLoader.load(pageURL, maximumPageBytes, token,
                    [completion = std::move(completion)](std::optional<ClipboardWebsiteHead> head) mutable {
                        auto title = head ? ClipboardWebsiteHTML::documentTitle(head->html) : std::nullopt;
                        completion(title ? std::optional(ClipboardWebsiteLinkPreview{std::move(title), std::nullopt})
                                         : std::nullopt);
                    });
}

} // namespace kestrovane
