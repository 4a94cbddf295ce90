#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "LauncherFeature/Media/MediaPlaybackActionResult.hpp"

#include <string>

// Now-playing rows as palette actions. Their command action does nothing: the
// media interaction recognises them by id before the launcher would run it.
namespace kestrovane::LauncherMediaActionMapper {

[[nodiscard]] std::string actionID(const MediaPlaybackActionKind& kind);
[[nodiscard]] LauncherAction launcherAction(const MediaPlaybackActionResult& result);

} // namespace kestrovane::LauncherMediaActionMapper
