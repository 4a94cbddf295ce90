#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Media/MediaPlaybackActionResult.hpp"
#include "MediaFeature/MediaClients.hpp"
#include "MediaFeature/MediaPlaybackModel.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class Clock;
class MainExecutor;

// The launcher's side of the playback model: owns the process's one model, relays
// its state, builds the now-playing palette rows and brings the player forward.
// Main thread only.
class LauncherMediaPlaybackCoordinator {
public:
    using StateObserver = std::function<void(const std::optional<MediaPlaybackSnapshot>& playback,
                                             std::optional<MediaPlaybackTrackChangeDirection> direction)>;
    // What an opening came to: "Opened Music", or with `opened` false the player's
    // sentence saying why it did not open.
    using StatusHandler = std::function<void(const std::string& status, bool opened)>;

    static constexpr std::int64_t maximumPendingControlOperations = 16;
    static constexpr std::chrono::seconds pollInterval{2};

    struct Dependencies {
        MediaPlaybackClient playback;
        MediaPlayerClient player;
        MainExecutor& main;
        const Clock& clock;
        // Seconds the last playback stays shown after the player stops answering.
        double disappearanceGrace = 0;
    };

    explicit LauncherMediaPlaybackCoordinator(Dependencies dependencies);
    LauncherMediaPlaybackCoordinator(std::unique_ptr<MediaPlaybackModel> model, MediaPlayerClient player);
    ~LauncherMediaPlaybackCoordinator();
    LauncherMediaPlaybackCoordinator(const LauncherMediaPlaybackCoordinator&) = delete;
    LauncherMediaPlaybackCoordinator& operator=(const LauncherMediaPlaybackCoordinator&) = delete;

    // The last state the model published.
    [[nodiscard]] const std::optional<MediaPlaybackSnapshot>& playback() const { return playback_; }
    [[nodiscard]] std::optional<MediaPlaybackTrackChangeDirection> trackChangeDirection() const {
        return trackChangeDirection_;
    }
    void setOnStateChange(StateObserver observer);
    void apply(const MediaPlaybackState& state);

    void startPolling() { model_->startPolling(); }
    void refresh(OnceCallable<void()> completion = [] {}) { model_->refresh(std::move(completion)); }
    void perform(MediaPlaybackControl control) { model_->perform(control); }
    void seek(double seconds) { model_->seek(seconds); }
    void seekTo(double position) { model_->seekTo(position); }
    void selectOutputDevice(std::uint32_t deviceID, OnceCallable<void(bool)> completion) {
        model_->selectOutputDevice(deviceID, std::move(completion));
    }
    [[nodiscard]] std::vector<MediaPlaybackOutputDevice> availableOutputDevices() const {
        return model_->availableOutputDevices();
    }
    // Stops the model and forgets a player that is still opening.
    void stop();

    // The palette rows for `playback`: open, the selectable devices, then transport.
    [[nodiscard]] std::vector<MediaPlaybackActionResult> actionResults(const MediaPlaybackSnapshot& playback) const;
    // Raises the running player, else opens it; `status` hears the outcome unless a
    // newer request or `stop` replaced this one.
    void openPlayer(MediaPlaybackSource source, StatusHandler status);

private:
    void installModelObserver();
    void cancelOpenPlayerTask();

    std::unique_ptr<MediaPlaybackModel> model_;
    MediaPlayerClient player_;
    // The player being opened; only the newest request may clear it.
    struct OpenPlayerTask {
        std::uint64_t id = 0;
        CancellationToken token;
    };

    std::optional<OpenPlayerTask> openPlayerTask_;
    std::uint64_t lastOpenPlayerTaskID_ = 0;
    std::optional<MediaPlaybackSnapshot> playback_;
    std::optional<MediaPlaybackTrackChangeDirection> trackChangeDirection_;
    StateObserver onStateChange_ = [](const std::optional<MediaPlaybackSnapshot>&,
                                      std::optional<MediaPlaybackTrackChangeDirection>) {};
    WeakReferenceFactory<LauncherMediaPlaybackCoordinator> weak_{*this};
};

} // namespace kestrovane
