#pragma once

#include "ClipboardFeature/Website/ClipboardWebsiteServiceHosts.hpp"
#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/ClipboardRemoteImagePreview.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrovane {

// The lower-case path extensions that mark an image address.
[[nodiscard]] const std::set<std::string>& clipboardPreviewImageExtensions();

// Shrinks downloaded image bytes to a PNG preview within the budget, trimming
// video-thumbnail bars when asked. The live record decodes on the worker pool
// (Platform builds it over the image codecs); the completion runs there.
struct ClipboardRemoteImagePreviewRendering {
    using Completion = OnceCallable<void(std::optional<ClipboardRemoteImagePreviewPayload>)>;

    std::function<void(std::vector<std::uint8_t> data, bool trimmingBorders, ClipboardRemoteImagePreviewBudget budget,
                       CancellationToken token, Completion completion)>
        makePreview;
};

// Fetches one remote image as a browser would and turns it into a bounded PNG
// preview. Anything that is not an image, too large, cancelled or undecodable
// gives none; the loader keeps no state between calls.
struct ClipboardRemoteImagePreviewLoader {
    using Completion = ClipboardRemoteImagePreviewRendering::Completion;

    HTTPDataClient loadData;
    ClipboardRemoteImagePreviewBudget budget{};
    ClipboardRemoteImagePreviewRendering rendering;
    ClipboardWebsiteServiceHosts hosts{};

    void loadPreview(const URL& url, const CancellationToken& token, Completion completion) const;

    // Whether `url` is a video thumbnail, whose letterbox bars are trimmed.
    [[nodiscard]] bool isVideoThumbnail(const URL& url) const;
};

} // namespace kestrovane
