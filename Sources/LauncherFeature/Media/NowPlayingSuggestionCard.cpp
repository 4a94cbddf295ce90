/*
 * Derives the card's text, artwork key and colours from a reading or decoded pixels, keeping no
 * state between calls. `visualizerTint` starts from the result of `averageColor`, so its
 * adjustments come on top of the limits applied there, and it returns none whenever that does.
 */
#include "LauncherFeature/Media/NowPlayingSuggestionCard.hpp"

#include "KestrovaneColor/ColorHSB.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrovane::NowPlayingSuggestionCard {

std::string subtitle(const MediaPlaybackSnapshot& playback) {
    // Trimming comes first, so an artist of only spaces counts as missing and the player's name
    // takes its place.
    auto first = text::trimmed(playback.artist);
    if (first.empty()) {
        first = name(playback.source);
    }
    const auto album = text::trimmed(playback.album);
    if (album.empty() || album == first) {
        return first;
    }
    return first + " - " + album;
}

std::string artworkKey(const MediaPlaybackSnapshot& playback) {
    std::string key(name(playback.source));
    for (const auto* part : {&playback.title, &playback.artist, &playback.album}) {
        key += '\x1f';
        key += *part;
    }
    key += '\x1f';
    key += playback.artworkURL.value_or("");
    return key;
}

ColorComponents sourceTint(MediaPlaybackSource source) {
    return source == MediaPlaybackSource::spotify ? ColorComponents{0.18, 0.84, 0.42, 1}
                                                  : ColorComponents{1.0, 0.3, 0.45, 1};
}

std::optional<ColorComponents> averageColor(const ArtworkPixels& artwork) {
    const auto pixelCount =
        static_cast<std::size_t>(std::max(artwork.width, 0)) * static_cast<std::size_t>(std::max(artwork.height, 0));
    // A negative side was clamped to 0 above and ends here. The size check keeps the loop in
    // bounds: a 2 by 2 image needs at least 16 bytes.
    if (pixelCount == 0 || artwork.bytes.size() < pixelCount * 4) {
        return std::nullopt;
    }
    std::array<double, 3> sums{};
    for (std::size_t pixel = 0; pixel < pixelCount; ++pixel) {
        // Alpha is skipped but the pixel still counts in the divisor, so transparent areas darken
        // the mean.
        for (std::size_t channel = 0; channel < 3; ++channel) {
            sums[channel] += artwork.bytes[pixel * 4 + channel];
        }
    }
    // The mean is read back as one 8-bit pixel, without colour management.
    const auto channel = [&](std::size_t index) {
        return std::round(sums[index] / static_cast<double>(pixelCount)) / 255.0;
    };
    auto components = hsb({channel(0), channel(1), channel(2), 1});
    // These floors also tint grey artwork: a saturation of 0 becomes 0.45.
    components.saturation = std::max(components.saturation, 0.45);
    components.brightness = std::max(components.brightness, 0.62);
    return colorFromHSB(components, 1);
}

std::optional<ColorComponents> visualizerTint(const ArtworkPixels& artwork) {
    const auto average = averageColor(artwork);
    if (!average) {
        return std::nullopt;
    }
    auto components = hsb(*average);
    // An average at the 0.45 floor scales to 0.414 and is raised to 0.42; a brightness of 0.95
    // scales to 1.026 and is capped at 1.
    components.saturation = std::max(components.saturation * 0.92, 0.42);
    components.brightness = std::min(components.brightness * 1.08, 1.0);
    return colorFromHSB(components, 1);
}

} // namespace kestrovane::NowPlayingSuggestionCard
