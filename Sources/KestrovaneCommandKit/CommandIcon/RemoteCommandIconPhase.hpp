#pragma once

#include <optional>

namespace kestrovane {

// Where a remote icon's fetch stands: the fallback shows dimmed while it runs and at
// full strength once it has failed; a loaded image replaces it.
enum class RemoteCommandIconPhase {
    pending,
    loaded,
    failed,
};

// An image in hand (fetched or already cached) is loaded whatever the fetch did; without
// one, a finished fetch has failed and an unfinished one is pending.
[[nodiscard]] RemoteCommandIconPhase remoteCommandIconPhase(bool hasImage, bool fetchFinished);

// The opacity of the fallback in `phase`; none when the image is drawn instead.
[[nodiscard]] std::optional<double> remoteFallbackOpacity(RemoteCommandIconPhase phase);

} // namespace kestrovane
