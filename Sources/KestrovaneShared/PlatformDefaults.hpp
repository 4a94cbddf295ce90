#pragma once

#include "KestrovaneShared/Time/DistantPast.hpp"

#include <chrono>
#include <string_view>

// The values that platform services take when the composition root passes none,
// so every object built without an explicit value gets the same one. Each object
// still builds its own queue or gate from them: two services, two queues.
namespace kestrovane::PlatformDefaults {

// The prefix of every queue and thread label of the application.
inline constexpr std::string_view reverseDomainPrefix = "org.kestrovane";

// Call muting runs on its own serial queue.
inline constexpr std::string_view callMuteQueueLabel = "org.kestrovane.call-mute";

// Camera capture: one serial queue for the session (user-initiated priority) and
// one for frames.
inline constexpr std::string_view cameraCaptureSessionQueueLabel = "org.kestrovane.camera.capture";
inline constexpr std::string_view cameraFrameQueueLabel = "org.kestrovane.camera.frames";

// How long confetti stays on screen before its windows are cleaned up.
inline constexpr std::chrono::milliseconds confettiVisibleDuration{2800};

// The hot corner: how close (points) the pointer must come to the corner, how
// often the position is polled when no pointer events arrive, and how long after
// a trigger the corner stays quiet.
inline constexpr double hotCornerTriggerSensitivity = 5.0;
inline constexpr std::chrono::milliseconds hotCornerFallbackPollingInterval{500};
inline constexpr std::chrono::milliseconds hotCornerTriggerCooldown{550};
// The last trigger lies in the distant past, so the first corner hit is never
// inside the cooldown.
inline constexpr WallTime hotCornerLastTriggerDate = distantPast;

} // namespace kestrovane::PlatformDefaults
