/*
 * Looks for a site icon in stages, each started from the callback of the one before. A fixed
 * service icon is probed first if the page has one; failing that, the page is loaded and its link
 * tags are scored, and only a page without a usable icon leads to probing the well-known paths. A
 * shared copy of the resolver travels through the callbacks, so the object the caller used may go
 * away meanwhile.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteIconResolver.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteHTML.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <memory>
#include <vector>

namespace kestrovane {
namespace {

struct IconCandidate {
    URL url;
    int score = 0;
    std::int64_t area = 0;
};

// The values matter only relative to each other. The substring search also gives
// "apple-touch-icon-precomposed" the top score.
int scoreOf(const std::string& rel) {
    if (rel.find("apple-touch-icon") != std::string::npos) {
        return 300;
    }
    return rel.find("shortcut icon") != std::string::npos ? 220 : 200;
}

std::optional<IconCandidate> candidateOf(const ClipboardWebsiteHTML::Attributes& tag, const URL& baseURL) {
    const auto rel = tag.find("rel");
    const auto href = tag.find("href");
    if (rel == tag.end() || href == tag.end()) {
        return std::nullopt;
    }
    const auto loweredRel = text::lowercased(rel->second);
    // "mask-icon" itself contains "icon", so it needs its own test to be left out.
    if (loweredRel.find("icon") == std::string::npos || loweredRel.find("mask-icon") != std::string::npos) {
        return std::nullopt;
    }
    // The raw attribute still has its entities: "i.png?a=1&amp;b=2" must become "i.png?a=1&b=2"
    // before it is resolved.
    auto url = ClipboardWebsiteURL::remoteURL(ClipboardWebsiteHTML::decodeEntities(href->second), baseURL);
    if (!url || text::lowercased(url->absoluteString()).ends_with(".svg")) {
        return std::nullopt;
    }
    const auto sizes = tag.find("sizes");
    return IconCandidate{
        std::move(*url), scoreOf(loweredRel),
        ClipboardWebsiteHTML::largestDeclaredArea(sizes == tag.end() ? std::nullopt : std::optional(sizes->second))};
}

// The order is the order of probing, so the touch icon is preferred. A path that yields no address
// is left out.
std::vector<URL> fixedPaths(const URL& pageURL) {
    std::vector<URL> paths;
    for (const auto path : {"apple-touch-icon.png", "favicon.ico"}) {
        if (auto url = ClipboardWebsiteURL::siteURL(pageURL, path)) {
            paths.push_back(std::move(*url));
        }
    }
    return paths;
}

void resolveFromPage(std::shared_ptr<const ClipboardWebsiteIconResolver> resolver, URL pageURL, CancellationToken token,
                     ClipboardWebsiteIconResolver::Completion completion) {
    resolver->headLoader.load(
        pageURL, ClipboardWebsiteIconResolver::maximumPageBytes, token,
        [resolver, pageURL, token,
         completion = std::move(completion)](std::optional<ClipboardWebsiteHead> head) mutable {
            // A declared icon is returned without being probed; only the fixed paths below have to
            // prove reachable.
            if (auto declared = head ? ClipboardWebsiteIconResolver::bestIconURL(*head) : std::nullopt) {
                completion(std::move(declared));
                return;
            }
            // Built from the page's own address, so a redirect elsewhere does not move them.
            resolver->imageReachability.firstReachableImage(fixedPaths(pageURL), token, std::move(completion));
        });
}

} // namespace

void ClipboardWebsiteIconResolver::resolveIcon(const URL& pageURL, const CancellationToken& token,
                                               Completion completion) const {
    // The copy is what keeps the loader and the prober alive until the last callback has run.
    auto resolver = std::make_shared<const ClipboardWebsiteIconResolver>(*this);
    const auto fixedIcon = ClipboardWebsiteURL::fixedIconURL(pageURL, hosts);
    if (!fixedIcon) {
        resolveFromPage(std::move(resolver), pageURL, token, std::move(completion));
        return;
    }
    // An unreachable service icon is no final answer; the search then goes on with the page, as
    // for other sites.
    imageReachability.isReachableImageByHeadThenGet(
        *fixedIcon, token,
        [resolver, fixedIcon = *fixedIcon, pageURL, token, completion = std::move(completion)](bool reachable) mutable {
            if (reachable) {
                completion(std::move(fixedIcon));
                return;
            }
            resolveFromPage(std::move(resolver), std::move(pageURL), std::move(token), std::move(completion));
        });
}

std::optional<URL> ClipboardWebsiteIconResolver::bestIconURL(const ClipboardWebsiteHead& head) {
    std::optional<IconCandidate> best;
    for (const auto& tag : ClipboardWebsiteHTML::scanTags("link", head.html)) {
        auto candidate = candidateOf(tag, head.baseURL);
        // Both comparisons are strict, so the earlier tag stays on a full tie. Score comes before
        // area: a 180x180 touch icon (300, area 32400) beats a 512x512 plain icon (200, area
        // 262144).
        if (candidate && (!best || candidate->score > best->score ||
                          (candidate->score == best->score && candidate->area > best->area))) {
            best = std::move(candidate);
        }
    }
    return best ? std::optional(best->url) : std::nullopt;
}

} // namespace kestrovane
