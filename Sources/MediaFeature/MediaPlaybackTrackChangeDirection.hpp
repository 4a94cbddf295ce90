#pragma once

namespace kestrovane {

// Which way a requested track change goes; the card animates it.
enum class MediaPlaybackTrackChangeDirection { previous, next };

} // namespace kestrovane
