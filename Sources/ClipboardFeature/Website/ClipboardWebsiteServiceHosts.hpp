#pragma once

#include <string>

namespace kestrovane {

// The host names of the outside services whose links get previews of their own.
// One table, so tests can point a service elsewhere.
struct ClipboardWebsiteServiceHosts {
    // Video service.
    std::string videoDomain = "youtube.com";
    std::string videoWWWHost = "www.youtube.com";
    std::string videoMobileHost = "m.youtube.com";
    std::string videoShortLinkHost = "youtu.be";
    // Where thumbnails are asked for, the other host serving them, and the domain of both.
    std::string videoThumbnailHost = "i.ytimg.com";
    std::string videoOtherThumbnailHost = "img.youtube.com";
    std::string videoThumbnailDomain = "ytimg.com";
    // Music service: its web player also answers oEmbed.
    std::string musicPlayerHost = "open.spotify.com";
    // Social service, under both of its domains.
    std::string socialDomain = "twitter.com";
    std::string socialOtherDomain = "x.com";
    std::string socialPublishingHost = "publish.twitter.com";
    // Photo service.
    std::string photoDomain = "instagram.com";
    std::string photoWWWHost = "www.instagram.com";
    // Chat service and its 256-pixel application icon.
    std::string chatDomain = "slack.com";
    std::string chatIconURL = "https://a.slack-edge.com/80588/img/icons/app-256.png";

    bool operator==(const ClipboardWebsiteServiceHosts&) const = default;
};

} // namespace kestrovane
