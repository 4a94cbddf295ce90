/*
 * Checks the two decisions behind a row's accessory icon. First the icon's path and address are
 * reduced to one source: local, remote or none. Then, for a local or a remote source, the loading
 * flags are turned into what to draw: a progress indicator, the image, or a fallback. Both steps
 * are plain functions of their input, so no image is loaded here.
 */
#include "LauncherFeature/ResultList/LauncherAccessoryIconState.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Display = LauncherAccessoryIconDisplay;
using Source = LauncherAccessoryIconSource;

TEST(LauncherAccessoryIconStateTests, PrefersTheLocalPathThenAnAddressThatParses) {
    // A local path wins even when an address is present; the address is then kept as the fallback,
    // but only if it parses. Without a path the address becomes the source itself, and a data
    // address counts as one.
    const struct {
        std::optional<std::string> localPath, remoteURL;
        Source source;
    } cases[] = {
        {"/a.png", "https://x.test/a.png", {Source::Kind::local, "/a.png", "https://x.test/a.png"}},
        {"/a.png", "not a url", {Source::Kind::local, "/a.png", std::nullopt}},
        {std::nullopt, "https://x.test/a.png", {Source::Kind::remote, "https://x.test/a.png"}},
        // An image the extension drew, which the remote image loader decodes.
        {std::nullopt, "data:image/svg+xml,%3Csvg%2F%3E", {Source::Kind::remote, "data:image/svg+xml,%3Csvg%2F%3E"}},
        {std::nullopt,
         "data:image/png;base64,iVBORw0KGgo=",
         {Source::Kind::remote, "data:image/png;base64,iVBORw0KGgo="}},
        {std::nullopt, "not a url", {}}, // the symbol at once, no remote icon
        {std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const LauncherCommandIcon icon{.systemImage = "star", .localPath = c.localPath, .remoteURL = c.remoteURL};
        EXPECT_EQ(Source::of(icon), c.source) << c.localPath.value_or("-") << " " << c.remoteURL.value_or("-");
    }
}

TEST(LauncherAccessoryIconStateTests, LocalIconLoadsThenShowsItsImageOrFallsBack) {
    // The fallbacks wait until loading has finished, so an icon still loading shows progress even
    // if a remote address is at hand. After a failed load the remote icon is tried before the
    // symbol.
    const struct {
        bool hasImage, didFinishLoading, hasRemoteFallback;
        Display display;
    } cases[] = {
        {false, false, true, Display::progress},
        {true, true, true, Display::image},
        {false, true, true, Display::remoteFallback},
        {false, true, false, Display::symbolFallback},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localAccessoryIconDisplay(c.hasImage, c.didFinishLoading, c.hasRemoteFallback), c.display)
            << c.hasImage << c.didFinishLoading << c.hasRemoteFallback;
    }
}

TEST(LauncherAccessoryIconStateTests, RemoteIconDrawsACachedImageAtOnceAndTheSymbolOnFailure) {
    // Either a loaded image or a cache hit is enough to draw the image, and the symbol appears
    // only once the load has failed.
    const struct {
        bool hasImage, isCached, didFail;
        Display display;
    } cases[] = {
        {false, false, false, Display::progress},
        {false, true, false, Display::image}, // the cache probe skips the indicator
        {true, false, false, Display::image},
        {false, false, true, Display::symbolFallback},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(remoteAccessoryIconDisplay(c.hasImage, c.isCached, c.didFail), c.display)
            << c.hasImage << c.isCached << c.didFail;
    }
}

} // namespace
} // namespace kestrovane
