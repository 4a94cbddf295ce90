#pragma once

#include "ClipboardFeature/Website/ClipboardWebsiteHeadLoader.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteImageReachability.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteOEmbedClient.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteServiceHosts.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// A copied page's title (cleaned for display) and thumbnail; either may be missing.
struct ClipboardWebsiteLinkPreview {
    std::optional<std::string> title;
    std::optional<URL> thumbnailURL;

    bool operator==(const ClipboardWebsiteLinkPreview&) const = default;
};

// Finds a page's link preview: the oEmbed answer of the music, video, social or
// photo service the page belongs to, else the page's title. A provider answers
// nothing at once for a foreign host, so a page only costs the requests of its
// own service and the title step. Completions run on the HTTP client's thread.
struct ClipboardWebsiteLinkPreviewResolver {
    using Completion = OnceCallable<void(std::optional<ClipboardWebsiteLinkPreview>)>;

    static constexpr std::int64_t maximumPageBytes = 245'760;

    ClipboardWebsiteOEmbedClient oEmbedClient;
    ClipboardWebsiteHeadLoader headLoader;
    ClipboardWebsiteImageReachability imageReachability;
    ClipboardWebsiteServiceHosts hosts{};

    // The first provider's answer in the order music, video, social, photo,
    // title; an empty preview counts as an answer.
    void resolvePreview(const URL& pageURL, const CancellationToken& token, Completion completion) const;

    // Title and thumbnail from the oEmbed answer, even when both are missing.
    void musicTrackPreview(const URL& pageURL, const CancellationToken& token, Completion completion) const;
    // The oEmbed title; the first thumbnail file that answers, else the oEmbed thumbnail.
    void videoPreview(const URL& pageURL, const CancellationToken& token, Completion completion) const;
    // The post's text (else its oEmbed title or author, else the page title) and
    // the page's image. The page is loaded once for both.
    void socialPostPreview(const URL& pageURL, const CancellationToken& token, Completion completion) const;
    // Title and thumbnail of a post in its canonical form; none for other pages.
    void photoPostPreview(const URL& pageURL, const CancellationToken& token, Completion completion) const;
    // The page's title without a thumbnail.
    void pageTitlePreview(const URL& pageURL, const CancellationToken& token, Completion completion) const;

    // The first of the video's thumbnail files, best first, that answers a probe; else `fallback`.
    void videoThumbnailURL(const std::optional<std::string>& videoIdentifier, std::optional<URL> fallback,
                           const CancellationToken& token, OnceCallable<void(std::optional<URL>)> completion) const;
};

} // namespace kestrovane
