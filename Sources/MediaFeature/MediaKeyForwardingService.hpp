#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "MediaFeature/MediaKeyTap.hpp"
#include "MediaFeature/MediaPlayerCommandClient.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace kestrovane {

class MainExecutor;

// Sends the keyboard's play-pause, next and previous keys to one chosen player
// while forwarding is on: takes the keys from the desktop, publishes a player of
// its own for the desktop's media-key handling, starts the target when it is not
// running, and types the key's plain counterpart into the target's window when the
// player refuses the command. Main thread only.
class MediaKeyForwardingService {
public:
    struct Environment {
        MainExecutor& main;
        const Clock& clock;
        MediaKeyForwardingPreferencesClient preferences;
        MediaPlayerCommandClient commands;
        MediaKeyTargetClient targets;
        std::function<std::unique_ptr<MediaKeyTap>()> makeTap;
        std::function<std::unique_ptr<MediaKeyForwardingNowPlayingClaim>(MediaKeyTap::KeyHandler onCommand)> makeClaim;
        // A key found the target's player neither running nor able to start: told once,
        // and again only after a player has answered since.
        std::function<void(const MediaKeyForwardingApplication& target)> tellNoPlayer =
            [](const MediaKeyForwardingApplication&) {};
    };

    // Loads the preferences; starts nothing.
    explicit MediaKeyForwardingService(Environment environment);
    ~MediaKeyForwardingService();
    MediaKeyForwardingService(const MediaKeyForwardingService&) = delete;
    MediaKeyForwardingService& operator=(const MediaKeyForwardingService&) = delete;

    void start();
    void stop();
    void apply(const MediaKeyForwardingPreferences& preferences);

    [[nodiscard]] bool isStarted() const { return isStarted_; }
    [[nodiscard]] const MediaKeyForwardingPreferences& preferences() const { return preferences_; }

    // The selected application among the built-in and custom ones; without a
    // selection, the first built-in one.
    [[nodiscard]] static std::optional<MediaKeyForwardingApplication>
    resolveTarget(const MediaKeyForwardingPreferences& preferences);
    // Non-empty, letters, digits, ".", "-" and "_" only (desktop-file ids such as
    // snaps' "spotify_spotify").
    [[nodiscard]] static bool isValidBundleIdentifier(std::string_view identifier);

    // The runtime client over `service`, held weakly. Key grabs need no permission.
    [[nodiscard]] static MediaKeyForwardingRuntimeClient runtimeClient(WeakReference<MediaKeyForwardingService> service,
                                                                       std::function<void()> openAccessibilitySettings);
    [[nodiscard]] WeakReference<MediaKeyForwardingService> reference() const { return weakFactory_.reference(); }

private:
    void handleTapKey(MediaKeyForwardingKey key);
    void handleRemoteCommand(MediaKeyForwardingKey key);
    void forward(MediaKeyForwardingKey key);
    void ensureTargetIsReady(const std::string& applicationID, const CancellationToken& token,
                             MediaKeyTargetClient::Answer answer);
    void pollUntilReady(const std::string& applicationID, const CancellationToken& token, int checksLeft,
                        MediaKeyTargetClient::Answer answer);
    void finishTask(std::uint64_t task) { commandTasks_.erase(task); }
    void tellNoPlayerOnce(const MediaKeyForwardingApplication& target);
    void removeTapAndClaim();

    Environment environment_;
    MediaKeyForwardingPreferences preferences_;
    std::unique_ptr<MediaKeyTap> tap_;
    std::unique_ptr<MediaKeyForwardingNowPlayingClaim> nowPlayingClaim_;
    std::map<std::uint64_t, CancellationToken> commandTasks_;
    std::uint64_t nextTask_ = 0;
    bool isStarted_ = false;
    std::int64_t lifecycleGeneration_ = 0;
    std::optional<MonotonicTime> lastTapEventTime_;
    std::optional<MediaKeyForwardingKey> lastForwardedKey_;
    std::optional<MonotonicTime> lastForwardedKeyTime_;
    bool hasToldNoPlayer_ = false;
    WeakReferenceFactory<MediaKeyForwardingService> weakFactory_{*this};
};

} // namespace kestrovane
