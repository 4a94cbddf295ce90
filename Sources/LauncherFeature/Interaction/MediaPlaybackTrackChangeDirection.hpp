#pragma once

namespace kestrovane {

// Which way a track change goes on the now-playing player.
enum class MediaPlaybackTrackChangeDirection { previous, next };

} // namespace kestrovane
