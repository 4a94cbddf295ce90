#pragma once

#include "MediaFeature/MediaPlaybackTrackChangeDirection.hpp"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace kestrovane {

struct MediaPlaybackSnapshot;

// What the now-playing views draw of a reading, as their QML `card` property reads it:
// "title", "subtitle", "isPlaying", "artworkKey", "artworkURL", "placeholderSymbol",
// "sourceTint", and "outputDevice" ({"name", "symbol"}) when the reading names one.
[[nodiscard]] QVariantMap nowPlayingCardProperties(const MediaPlaybackSnapshot& playback);

// The visualizer's `trackChangeDirection`: "previous", "next", or empty without one.
[[nodiscard]] QString trackChangeDirectionName(std::optional<MediaPlaybackTrackChangeDirection> direction);

} // namespace kestrovane
