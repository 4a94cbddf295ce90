#pragma once

#include "ClipboardFeature/Website/ClipboardWebsiteIconResolver.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteLinkPreviewResolver.hpp"

namespace kestrovane {

// Both website resolvers, as the clipboard's preview resolver holds them.
struct ClipboardWebsiteMetadataResolver {
    ClipboardWebsiteLinkPreviewResolver previewResolver;
    ClipboardWebsiteIconResolver iconResolver;

    // Both over one HTTP client.
    [[nodiscard]] static ClipboardWebsiteMetadataResolver over(const HTTPDataClient& httpClient,
                                                               const ClipboardWebsiteServiceHosts& hosts = {});
};

} // namespace kestrovane
