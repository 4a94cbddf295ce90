/*
 * Picks where an icon comes from, then maps the state of its loading to what is drawn. The two
 * display functions keep no state and work from flags alone, one for each kind of source that
 * loads.
 */
#include "LauncherFeature/ResultList/LauncherAccessoryIconState.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"

namespace kestrovane {

LauncherAccessoryIconSource LauncherAccessoryIconSource::of(const LauncherCommandIcon& icon) {
    using Kind = LauncherAccessoryIconSource::Kind;
    std::optional<std::string> remote;
    // An address that does not parse is dropped here, so neither a remote source nor a local
    // icon's fallback can carry one.
    if (icon.remoteURL && WebURL::parsed(*icon.remoteURL)) {
        remote = icon.remoteURL;
    }
    if (icon.localPath) {
        return {.kind = Kind::local, .location = *icon.localPath, .remoteFallback = std::move(remote)};
    }
    if (remote) {
        return {.kind = Kind::remote, .location = *remote};
    }
    return {};
}

LauncherAccessoryIconDisplay localAccessoryIconDisplay(bool hasImage, bool didFinishLoading, bool hasRemoteFallback) {
    if (hasImage) {
        return LauncherAccessoryIconDisplay::image;
    }
    // Must come before the fallbacks, or a local icon still loading would already show its remote
    // image or symbol.
    if (!didFinishLoading) {
        return LauncherAccessoryIconDisplay::progress;
    }
    return hasRemoteFallback ? LauncherAccessoryIconDisplay::remoteFallback
                             : LauncherAccessoryIconDisplay::symbolFallback;
}

LauncherAccessoryIconDisplay remoteAccessoryIconDisplay(bool hasImage, bool isCached, bool didFail) {
    // Tested before the failure, so a cached image stays drawn even when a load failed.
    if (hasImage || isCached) {
        return LauncherAccessoryIconDisplay::image;
    }
    return didFail ? LauncherAccessoryIconDisplay::symbolFallback : LauncherAccessoryIconDisplay::progress;
}

} // namespace kestrovane
