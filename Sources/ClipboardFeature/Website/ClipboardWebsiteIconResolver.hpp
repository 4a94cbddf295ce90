#pragma once

#include "ClipboardFeature/Website/ClipboardWebsiteHeadLoader.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteImageReachability.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteServiceHosts.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <optional>

namespace kestrovane {

// Finds the icon of a page's site: the chat service's own icon, else the best
// icon the page declares, else "apple-touch-icon.png" or "favicon.ico" at the
// site when they answer as images. Steps run one after the other; none fails
// loudly. The completion runs on the HTTP client's thread.
struct ClipboardWebsiteIconResolver {
    using Completion = OnceCallable<void(std::optional<URL>)>;

    static constexpr std::int64_t maximumPageBytes = 163'840;

    ClipboardWebsiteHeadLoader headLoader;
    ClipboardWebsiteImageReachability imageReachability;
    ClipboardWebsiteServiceHosts hosts{};

    void resolveIcon(const URL& pageURL, const CancellationToken& token, Completion completion) const;

    // Touch icons beat shortcut icons beat other icon links; then the largest
    // declared size; then the first in the document. Masks and ".svg" addresses
    // do not count.
    [[nodiscard]] static std::optional<URL> bestIconURL(const ClipboardWebsiteHead& head);
};

} // namespace kestrovane
