#pragma once

#include "MediaFeature/MediaKeyForwardingClients.hpp"

#include <functional>

namespace kestrovane {

// The keyboard's media keys, taken from the desktop while started.
class MediaKeyTap {
public:
    using KeyHandler = std::function<void(MediaKeyForwardingKey)>;

    virtual ~MediaKeyTap() = default;
    // Hands each press (a held key once) to `onKey` on the main thread; false when the keys could not be taken.
    [[nodiscard]] virtual bool start(KeyHandler onKey) = 0;
    virtual void stop() = 0;
};

// What the forwarding publishes as its own player while it is on, so that the
// desktop's media-key handling sends its commands here.
class MediaKeyForwardingNowPlayingClaim {
public:
    virtual ~MediaKeyForwardingNowPlayingClaim() = default;
    // Withdraws the player; no command arrives afterwards.
    virtual void release() = 0;
};

// The forwarding target's application. Completions run on the main thread.
struct MediaKeyTargetClient {
    using Answer = std::function<void(bool)>;

    // Whether the target's player is on the bus or one of its windows is mapped.
    std::function<void(const std::string& applicationID, Answer answer)> isReady;
    // Starts the target's desktop entry detached; false when it has none or it would not start.
    std::function<void(const std::string& applicationID, Answer answer)> launch;
    // Types the key's plain counterpart (Space, Right, Left) into the target's window.
    std::function<void(const std::string& applicationID, MediaKeyForwardingKey key)> postFallbackKey;
};

} // namespace kestrovane
