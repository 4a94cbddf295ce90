/*
 * Reduces an icon's two optional locations to a load key and to one image source.
 */
#include "LauncherFeature/Detail/DetailMetadataIconLoad.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"

namespace kestrovane::DetailMetadataIconView {

std::string loadKey(const LauncherCommandIcon& icon) {
    // Without the separator, address "ab" alone and address "a" with path "b" would share a key.
    return icon.remoteURL.value_or("") + '\x1F' + icon.localPath.value_or("");
}

ImageSource imageSource(const LauncherCommandIcon& icon) {
    if (icon.remoteURL && WebURL::parsed(*icon.remoteURL)) {
        return RemoteImage{*icon.remoteURL};
    }
    if (icon.localPath) {
        return LocalImage{*icon.localPath};
    }
    return NoImage{};
}

} // namespace kestrovane::DetailMetadataIconView
