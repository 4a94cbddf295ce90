#pragma once

#include "KestrovaneColor/ColorComponents.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the now-playing card shows besides the reading itself: its subtitle, the
// key its artwork is loaded and cross-faded by, and the tints drawn from the artwork.
namespace kestrovane::NowPlayingSuggestionCard {

// The transition id of the placeholder shown while no artwork is loaded.
inline constexpr std::string_view placeholderArtworkTransitionID = "now-playing-artwork-placeholder";

// Decoded artwork: rows of `width` premultiplied RGBA pixels, one byte per channel.
struct ArtworkPixels {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> bytes;
};

// "Artist - Album"; the player's name when there is no artist; an album equal to
// the first part is not repeated.
[[nodiscard]] std::string subtitle(const MediaPlaybackSnapshot& playback);
// Player name, title, artist, album and artwork address joined by U+001F.
[[nodiscard]] std::string artworkKey(const MediaPlaybackSnapshot& playback);
// The visualizer's colour when the artwork gives none.
[[nodiscard]] ColorComponents sourceTint(MediaPlaybackSource source);

// The artwork's mean colour, saturation raised to at least 0.45 and brightness to
// at least 0.62; none for an empty image.
[[nodiscard]] std::optional<ColorComponents> averageColor(const ArtworkPixels& artwork);
// The mean colour made to read on the bars: slightly less saturated (at least 0.42)
// and brighter (at most 1).
[[nodiscard]] std::optional<ColorComponents> visualizerTint(const ArtworkPixels& artwork);

} // namespace kestrovane::NowPlayingSuggestionCard
