#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "MediaFeature/MediaKeyForwardingPreferences.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace kestrovane {

// The keys that are forwarded, numbered as the stored and logged key types are.
enum class MediaKeyForwardingKey : std::uint32_t { playPause = 16, next = 17, previous = 18 };

// Whether what the forwarding needs from the desktop is granted.
enum class MediaKeyForwardingAccessibilityStatus { available, requiresPermission };

// The desktop's accessibility switch as the call-mute settings reach it; main thread only.
struct MediaKeyForwardingAccessibilityClient {
    std::function<MediaKeyForwardingAccessibilityStatus()> accessibilityStatus;
    // Switches it on and reads it back.
    std::function<MediaKeyForwardingAccessibilityStatus()> requestAccessibilityPermission;
    // Starts the desktop's accessibility settings and answers whether they started,
    // on the main thread for the settings' client.
    std::function<void(OnceCallable<void(bool opened)>)> openAccessibilitySettings;
};

// The running forwarding as the settings reach it; main thread only.
struct MediaKeyForwardingRuntimeClient {
    // Makes the running forwarding follow `preferences` at once.
    std::function<void(const MediaKeyForwardingPreferences&)> apply;
    std::function<MediaKeyForwardingAccessibilityStatus()> accessibilityStatus;
    std::function<MediaKeyForwardingAccessibilityStatus()> requestAccessibilityPermission;
    std::function<void()> openAccessibilitySettings;
};

} // namespace kestrovane
