/*
 * Builds the preview and icon resolvers over a single HTTP client, handing both the same head
 * loader, image probe and service host table.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteMetadataResolver.hpp"

namespace kestrovane {

ClipboardWebsiteMetadataResolver ClipboardWebsiteMetadataResolver::over(const HTTPDataClient& httpClient,
                                                                        const ClipboardWebsiteServiceHosts& hosts) {
    // Named because both initialisers below take it; the oEmbed client goes to the preview
    // resolver alone.
    const ClipboardWebsiteHeadLoader headLoader{httpClient};
    const ClipboardWebsiteImageReachability imageReachability{httpClient};
    return {.previewResolver = {.oEmbedClient = {httpClient},
                                .headLoader = headLoader,
                                .imageReachability = imageReachability,
                                .hosts = hosts},
            .iconResolver = {.headLoader = headLoader, .imageReachability = imageReachability, .hosts = hosts}};
}

} // namespace kestrovane
